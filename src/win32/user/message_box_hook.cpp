/*
 * Keeps a single process-wide hook in a function-local static. Asking calls it only when one is
 * set, replacing null strings with "" and "Error".
 */
#include "win32/user/message_box_hook.h"

namespace win32 {

namespace {
MessageBoxHook& Hook() {
  static MessageBoxHook hook;
  return hook;
}
} // namespace

void SetMessageBoxHook(MessageBoxHook hook) {
  Hook() = std::move(hook);
}

std::optional<int> AskMessageBoxHook(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  if (!Hook()) return std::nullopt;
  return Hook()(owner, text ? text : "", caption ? caption : "Error", type);
}

} // namespace win32
