// The list box window: its records, the messages of its life as a window, and the order in
// which the handlers are asked (the items, then input, then the window).
#include "win32/user/listbox.h"

#include "win32/user/control_helpers.h"
#include "win32/user/control_record.h"
#include "win32/user/listbox_state.h"

namespace win32 {

namespace listbox {

namespace {

ControlStates<State>& States() {
  static ControlStates<State> states;
  return states;
}

void Create(HWND h, State& s) {
  s.has_vscroll = (StyleOf(h) & WS_VSCROLL) != 0;
  s.item_height = FontHeight(nullptr);
  UpdateScrollBar(h, s);
}

// Rows follow the font's height, as the rows of a list box without owner drawing do.
void SetFont(HWND h, State& s, WPARAM wparam) {
  s.font = reinterpret_cast<HFONT>(wparam);
  s.item_height = FontHeight(s.font);
  Relayout(h, s);
}

void Focus(HWND h, State& s, bool gained) {
  s.focused = gained;
  if (!gained && s.tracking) {
    s.tracking = false;
    ReleaseCapture();
  }
  Refresh(h, s);
  if (Notifies(h)) NotifyParent(h, gained ? LBN_SETFOCUS : LBN_KILLFOCUS);
}

LRESULT HandleWindow(HWND h, State& s, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
  case WM_CREATE:
    Create(h, s);
    return 0;
  case WM_GETDLGCODE:
    return DLGC_WANTARROWS | DLGC_WANTCHARS;
  case WM_PAINT:
    Paint(h, s);
    return 0;
  case WM_ERASEBKGND:
    return 1;
  case WM_SIZE:
    Relayout(h, s);
    return 0;
  case WM_SETFONT:
    SetFont(h, s, wparam);
    return 0;
  case WM_GETFONT:
    return reinterpret_cast<LRESULT>(s.font);
  case WM_SETFOCUS:
    Focus(h, s, true);
    return 0;
  case WM_KILLFOCUS:
    Focus(h, s, false);
    return 0;
  case WM_ENABLE:
    Refresh(h, s);
    return 0;
  case WM_SETREDRAW:
    s.redraw = wparam != 0;
    if (s.redraw) {
      UpdateScrollBar(h, s);
      Refresh(h, s);
    }
    return 0;
  default:
    return DefWindowProcA(h, msg, wparam, lparam);
  }
}

} // namespace

State* Find(HWND h) {
  return States().Find(h);
}

} // namespace listbox

LRESULT CALLBACK ListBoxWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  using namespace listbox;
  return States().Route(hwnd, msg, wparam, lparam, HandleList, HandleInput, HandleWindow);
}

} // namespace win32
