/*
 * Keeps the process-wide window registry: a single WindowSystem holds the desktop window and a map
 * from handle to each window it owns. New windows get handles that grow by 4 each time, and other
 * programs' windows get a handle of their own through ForeignHandle, cached per id. Reset destroys
 * our top-level windows and clears queues, focus, keys, hot keys and timers. OwnWindow narrows a
 * handle to a live window of this program.
 */
#include "win32/user/window.h"

namespace win32 {

WindowSystem& WindowSystem::Get() {
  static WindowSystem instance;
  return instance;
}

// The desktop has a fixed handle and lives outside windows_, so Find checks it first.
WindowSystem::WindowSystem() : desktop_(std::make_unique<Window>()) {
  desktop_->handle = reinterpret_cast<HWND>(std::uintptr_t{0x10000});
  desktop_->style = WS_VISIBLE | WS_CLIPCHILDREN;
}

Window* WindowSystem::Find(HWND hwnd) const {
  if (hwnd == desktop_->handle) return desktop_.get();
  auto it = windows_.find(hwnd);
  return it == windows_.end() ? nullptr : it->second.get();
}

// Handles are never reused, so a stale one reads as "no such window".
Window* WindowSystem::NewWindow() {
  auto w = std::make_unique<Window>();
  next_handle_ += 4;
  w->handle = reinterpret_cast<HWND>(next_handle_);
  Window* raw = w.get();
  windows_[raw->handle] = std::move(w);
  NoteLiveWindow(raw->handle, true);
  return raw;
}

void WindowSystem::Forget(Window* w) {
  windows_.erase(w->handle);
}

// The cached handle is reused only while its window is still registered; otherwise a new window is
// made and the cache entry replaced.
HWND WindowSystem::ForeignHandle(ForeignId id) {
  auto it = foreign_.find(id);
  if (it != foreign_.end() && Find(it->second)) return it->second;
  Window* w = NewWindow();
  w->foreign = id;
  foreign_[id] = w->handle;
  return w->handle;
}

void WindowSystem::Reset() {
  while (!top_levels.empty()) {
    Window* front = top_levels.front();
    DestroyWindow(front->handle);
    // If DestroyWindow left the same window at the front, it is removed here so the loop still
    // ends.
    if (!top_levels.empty() && top_levels.front() == front) top_levels.erase(top_levels.begin());
  }
  // Other programs' windows are dropped from the map directly rather than destroyed.
  for (auto& [id, hwnd] : foreign_) {
    windows_.erase(hwnd);
    NoteLiveWindow(hwnd, false);
  }
  foreign_.clear();
  queue.clear();
  quit_posted = false;
  quit_code = 0;
  focus = active = capture = nullptr;
  for (BYTE& k : key_state)
    k = 0;
  for (const HotKey& k : hot_keys)
    GetBackend().UngrabKey(k.modifiers, k.vk);
  hot_keys.clear();
  timers.clear();
  watches.clear();
  move.reset();
  scroll.reset();
  cursor = POINT{};
}

Window* OwnWindow(HWND hwnd) {
  Window* w = FromHandle(hwnd);
  // Rejects other programs' windows, the desktop and windows no longer alive.
  if (!w || w->foreign || w == WS().Desktop() || !w->alive) return nullptr;
  return w;
}

} // namespace win32
