// The hooks through which windows drawn above the window system describe themselves, and the
// one listener that follows the changes.
#include <unordered_map>

#include "win32/user/accessibility_parts.h"

namespace win32 {

namespace {

std::unordered_map<HWND, AccessibleHook>& Hooks() {
  static std::unordered_map<HWND, AccessibleHook> hooks;
  return hooks;
}

AccListener& Listener() {
  static AccListener listener;
  return listener;
}

} // namespace

void SetAccessibleHook(HWND hwnd, AccessibleHook hook) {
  if (!hook) {
    Hooks().erase(hwnd);
    return;
  }
  if (OwnWindow(hwnd)) Hooks()[hwnd] = std::move(hook);
}

std::optional<AccessibleInfo> HookInfoOf(HWND hwnd) {
  auto it = Hooks().find(hwnd);
  if (it == Hooks().end()) return std::nullopt;
  return it->second(hwnd);
}

void ForgetAccessibleHook(HWND hwnd) {
  Hooks().erase(hwnd);
}

void SetAccessibleListener(AccListener listener) {
  Listener() = std::move(listener);
}

bool AccListening() {
  return static_cast<bool>(Listener());
}

void NotifyAccessible(const AccEvent& e) {
  if (Listener()) Listener()(e);
}

} // namespace win32
