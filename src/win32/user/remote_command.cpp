#include "win32/user/remote_command.h"

#include "win32/user/window.h"

namespace win32 {

namespace {

Window* WindowOfSurface(SurfaceId id) {
  for (Window* t : WS().top_levels)
    if (t->surface && t->surface->id == id) return t;
  return nullptr;
}

bool IsShowCommand(WPARAM cmd) {
  return cmd <= SW_SHOWDEFAULT;
}

} // namespace

void DeliverRemoteCommand(const BackendEvent& e) {
  Window* w = WindowOfSurface(e.surface);
  if (!w) return;
  switch (e.msg) {
  case WM_SYSCOMMAND:
    if ((e.wparam & 0xFFF0) == SC_RESTORE) Post(w->handle, WM_SYSCOMMAND, SC_RESTORE, 0);
    break;
  case WM_SETFOCUS:
    // The sender's handles mean nothing here: no window of ours lost the focus to it.
    Post(w->handle, WM_SETFOCUS, 0, 0);
    break;
  case WM_SHOWWINDOW:
    if (IsShowCommand(e.wparam)) ShowWindow(w->handle, static_cast<int>(e.wparam));
    break;
  case WM_ACTIVATE:
    SetForegroundWindow(w->handle);
    break;
  default:
    break;
  }
}

} // namespace win32
