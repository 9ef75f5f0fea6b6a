// The commands one copy may send to another copy's window: restore, focus, show, activate.
#pragma once

#include <winuser.h>

namespace win32::x11 {

inline bool IsRemoteCommand(UINT msg, WPARAM wparam) {
  switch (msg) {
  case WM_SYSCOMMAND:
    return (wparam & 0xFFF0) == SC_RESTORE;
  case WM_SETFOCUS:
  case WM_ACTIVATE:
    return true;
  case WM_SHOWWINDOW:
    return wparam <= SW_SHOWDEFAULT;
  default:
    return false;
  }
}

} // namespace win32::x11
