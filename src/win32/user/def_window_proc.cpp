// The default answers every window procedure falls back on.
#include <algorithm>
#include <cstring>

#include <windowsx.h>
#include <wingdi.h>

#include "win32/user/accessibility.h"
#include "win32/user/window.h"

namespace win32 {

namespace {

LRESULT SetText(Window* w, LPCSTR text) {
  // The old text is kept so the accessibility name-change event fires only when the text really
  // differs; a null pointer stores the empty string.
  std::string was = w->text;
  w->text = text ? text : "";
  if (was != w->text) NotifyAccessible({AccEventKind::kNameChanged, {w->handle, 0}});
  if (w->surface) {
    SurfaceInfo info{w->cls->name, w->text,
                     w->owner && w->owner->surface ? w->owner->surface->id : 0,
                     (w->style & WS_POPUP) != 0};
    GetBackend().SetSurfaceInfo(w->surface->id, info);
  }
  // Both bits of WS_CAPTION must be set; WS_BORDER or WS_DLGFRAME alone does not repaint the
  // frame.
  if ((w->style & WS_CAPTION) == WS_CAPTION) {
    InvalidateFrame(w);
  }
  return TRUE;
}

LRESULT GetText(Window* w, WPARAM size, LPSTR buffer) {
  if (!buffer || size == 0) return 0;
  // At most size - 1 bytes are copied, then a terminator is added: with size 4 and text "hello",
  // the buffer gets "hel" and 3 is returned.
  std::size_t n = std::min<std::size_t>(w->text.size(), size - 1);
  std::memcpy(buffer, w->text.data(), n);
  buffer[n] = 0;
  return static_cast<LRESULT>(n);
}

HBRUSH ClassBrush(Window* w) {
  HBRUSH b = w->cls->background;
  auto value = reinterpret_cast<std::uintptr_t>(b);
  // A background from 1 to COLOR_INFOBK + 1 is a system colour index plus one, so COLOR_WINDOW + 1
  // becomes GetSysColorBrush(COLOR_WINDOW); any other value is used as a brush.
  if (value > 0 && value <= COLOR_INFOBK + 1) return GetSysColorBrush(static_cast<int>(value - 1));
  return b;
}

LRESULT EraseBackground(Window* w, HDC dc) {
  HBRUSH brush = ClassBrush(w);
  // With no class brush the result is 0, and the background counts as not erased.
  if (!brush) return 0;
  RECT r = ClientRectOf(w);
  FillRect(dc, &r, brush);
  return 1;
}

LRESULT ControlColour(HDC dc) {
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

LRESULT SysCommand(Window* w, WPARAM cmd) {
  // The low four bits are masked off for the switch; SC_SIZE passes them on as the edge to size
  // from. Maximize and restore both show the window normally, and minimize hides it.
  switch (cmd & 0xFFF0) {
  case SC_CLOSE:
    return Send(w, WM_CLOSE, 0, 0);
  case SC_MOVE:
    BeginMoveTracking(w);
    return 0;
  case SC_SIZE:
    BeginSizeTracking(w, static_cast<int>(cmd & 0x000F));
    return 0;
  case SC_RESTORE:
  case SC_MAXIMIZE:
    ShowWindow(w->handle, SW_SHOWNORMAL);
    return 0;
  case SC_MINIMIZE:
    ShowWindow(w->handle, SW_HIDE);
    return 0;
  default:
    return 0;
  }
}

LRESULT MouseActivate(Window* w, WPARAM top, LPARAM lparam) {
  if ((w->style & WS_CHILD) && w->parent) {
    // A child asks its parent first, and any nonzero answer from the parent is returned unchanged.
    LRESULT r = Send(w->parent, WM_MOUSEACTIVATE, top, lparam);
    if (r) return r;
  }
  return MA_ACTIVATE;
}

void WindowPosChanged(Window* w, const WINDOWPOS* wp) {
  HWND h = w->handle;
  if (!(wp->flags & SWP_NOCLIENTMOVE)) {
    POINT o{w->rect.left + w->client.left, w->rect.top + w->client.top};
    Send(w, WM_MOVE, 0, MAKELPARAM(o.x, o.y));
  }
  // The WM_MOVE handler may destroy the window, so it is looked up again by handle before WM_SIZE
  // is sent.
  if (!(w = OwnWindow(h))) return;
  if (!(wp->flags & SWP_NOCLIENTSIZE)) {
    RECT c = ClientRectOf(w);
    // WM_SIZE always carries SIZE_RESTORED, with the client width in the low word and the height
    // in the high word.
    Send(w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(c.right, c.bottom));
  }
}

} // namespace

} // namespace win32

using namespace win32;

LRESULT WINAPI DefWindowProcA(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  Window* w = OwnWindow(hwnd);
  // A handle this window system does not know gets 0 for every message.
  if (!w) return 0;
  switch (msg) {
  case WM_NCCREATE: {
    auto* cs = reinterpret_cast<CREATESTRUCTA*>(lparam);
    // A name given as an integer resource id is not text and is skipped.
    if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) SetText(w, cs->lpszName);
    return TRUE;
  }
  case WM_NCCALCSIZE:
    return DefNcCalcSize(w, static_cast<BOOL>(wparam), lparam);
  case WM_NCHITTEST:
    return DefNcHitTest(w, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
  case WM_NCPAINT:
    DefNcPaint(w);
    return 0;
  case WM_NCACTIVATE:
    // Stores the active state that frame painting reads, then repaints the frame.
    w->nc_active = wparam != 0;
    InvalidateFrame(w);
    return TRUE;
  case WM_NCLBUTTONDOWN:
    DefNcLButtonDown(w, wparam, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
    return 0;
  case WM_SETTEXT:
    return SetText(w, reinterpret_cast<LPCSTR>(lparam));
  case WM_GETTEXT:
    return GetText(w, wparam, reinterpret_cast<LPSTR>(lparam));
  case WM_GETTEXTLENGTH:
    return static_cast<LRESULT>(w->text.size());
  case WM_PAINT: {
    PAINTSTRUCT ps;
    // BeginPaint and EndPaint validate the update region, so WM_PAINT is not sent again for it.
    BeginPaint(hwnd, &ps);
    EndPaint(hwnd, &ps);
    return 0;
  }
  case WM_ERASEBKGND:
    return EraseBackground(w, reinterpret_cast<HDC>(wparam));
  case WM_CTLCOLORSTATIC:
  case WM_CTLCOLORBTN:
  case WM_CTLCOLORDLG:
  case WM_CTLCOLORMSGBOX:
  case WM_CTLCOLORSCROLLBAR:
    // Static, button, dialog, message box and scroll bar colours use the button face behind window
    // text.
    return ControlColour(reinterpret_cast<HDC>(wparam));
  case WM_CTLCOLORLISTBOX:
  // List boxes and edit fields get the window colour instead of the face colour.
  case WM_CTLCOLOREDIT: {
    HDC dc = reinterpret_cast<HDC>(wparam);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
  }
  case WM_WINDOWPOSCHANGED:
    WindowPosChanged(w, reinterpret_cast<const WINDOWPOS*>(lparam));
    return 0;
  case WM_CLOSE:
    DestroyWindow(hwnd);
    return 0;
  case WM_SYSCOMMAND:
    return SysCommand(w, wparam);
  case WM_MOUSEACTIVATE:
    return MouseActivate(w, wparam, lparam);
  case WM_CANCELMODE:
    // Capture is released only when this window holds it.
    if (WS().capture == hwnd) ReleaseCapture();
    return 0;
  case WM_ACTIVATE:
    // When activated, the window takes the focus itself unless the focus already lies inside it.
    if (LOWORD(wparam) != WA_INACTIVE && !FocusWithin(w)) SetFocus(hwnd);
    return 0;
  case WM_SYSKEYDOWN:
    // Bit 29 of lParam is set when Alt is held, so Alt+F4 sends SC_CLOSE to the top-level window
    // rather than to this child.
    if (wparam == VK_F4 && (lparam & (1 << 29))) Send(TopLevelOf(w), WM_SYSCOMMAND, SC_CLOSE, 0);
    return 0;
  case WM_SETREDRAW:
    // Only the flag changes: nothing is shown, hidden or painted until the caller says so.
    w->style = wparam ? (w->style | WS_VISIBLE) : (w->style & ~WS_VISIBLE);
    return 0;
  case WM_QUERYENDSESSION:
    return TRUE;
  default:
    return 0;
  }
}
