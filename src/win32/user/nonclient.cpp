// The frame: client-area calculation, hit testing and the move of a window by its caption.
#include <algorithm>

#include "win32/user/nc_layout.h"
#include "win32/user/window.h"

namespace win32 {

namespace {

RECT ClampInto(RECT r, const RECT& outer) {
  r.left = std::clamp(r.left, outer.left, outer.right);
  r.right = std::clamp(r.right, r.left, outer.right);
  r.top = std::clamp(r.top, outer.top, outer.bottom);
  r.bottom = std::clamp(r.bottom, r.top, outer.bottom);
  return r;
}

} // namespace

void RecalcClient(Window* w, WINDOWPOS* pos) {
  RECT client;
  if (pos) {
    NCCALCSIZE_PARAMS p{};
    p.rgrc[0] = w->rect;
    p.rgrc[1] = w->rect;
    p.rgrc[2] = RectOffset(w->client, w->rect.left, w->rect.top);
    p.lppos = pos;
    Send(w, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&p));
    client = p.rgrc[0];
  } else {
    client = w->rect;
    Send(w, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&client));
  }
  RECT local = RectOffset(client, -w->rect.left, -w->rect.top);
  w->client =
      ClampInto(local, RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top});
}

LRESULT DefNcCalcSize(Window* w, BOOL calc_valid, LPARAM lparam) {
  RECT* r = calc_valid ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lparam)->rgrc[0]
                       : reinterpret_cast<RECT*>(lparam);
  if (!r) return 0;
  NcLayout l = LayoutFrame(w->style, w->ex_style, w->parent || (w->style & WS_CHILD),
                           r->right - r->left, r->bottom - r->top);
  *r = RectOffset(l.client, r->left, r->top);
  return 0;
}

LRESULT DefNcHitTest(Window* w, POINT screen) {
  RECT wr = ScreenRectOf(w);
  if (!RectContains(wr, screen.x, screen.y)) return HTNOWHERE;
  int x = screen.x - wr.left, y = screen.y - wr.top;
  if (RectContains(w->client, x, y)) return HTCLIENT;
  NcLayout l = LayoutOf(w);
  if (RectContains(l.vbar, x, y)) return HTVSCROLL;
  if (RectContains(l.hbar, x, y)) return HTHSCROLL;
  if (RectContains(l.size_box, x, y)) return HTGROWBOX;
  if (RectContains(l.caption, x, y)) return HTCAPTION;
  return HTBORDER;
}

void DefNcLButtonDown(Window* w, WPARAM hit, POINT screen) {
  switch (hit) {
  case HTCAPTION:
    Send(TopLevelOf(w), WM_SYSCOMMAND, SC_MOVE | HTCAPTION, MAKELPARAM(screen.x, screen.y));
    break;
  case HTVSCROLL:
    BeginScrollTracking(w, SB_VERT, screen);
    break;
  case HTHSCROLL:
    BeginScrollTracking(w, SB_HORZ, screen);
    break;
  default:
    break;
  }
}

// The move follows the mouse for as long as the left button stays down.
void BeginMoveTracking(Window* w) {
  Window* top = TopLevelOf(w);
  if (!(GetKeyState(VK_LBUTTON) & 0x8000)) return;
  if (top->surface && GetBackend().BeginDesktopMove(top->surface->id, WS().cursor)) return;
  WS().move = MoveTracking{top->handle, WS().cursor, top->rect};
  Send(top, WM_ENTERSIZEMOVE, 0, 0);
}

bool HandleTrackingMouse(const BackendEvent& e) {
  auto& ws = WS();
  if (ws.scroll) {
    bool up = e.kind == BackendEvent::Kind::kMouseButton && e.button == 0 && !e.down;
    if (e.kind == BackendEvent::Kind::kMouseMove || up) ContinueScrollTracking(e.point, up);
    return true;
  }
  if (!ws.move) return false;
  MoveTracking m = *ws.move;
  Window* top = OwnWindow(m.hwnd);
  if (!top) {
    ws.move.reset();
    return false;
  }
  int x = m.start_rect.left + e.point.x - m.start_cursor.x;
  int y = m.start_rect.top + e.point.y - m.start_cursor.y;
  if (e.kind == BackendEvent::Kind::kMouseMove || e.kind == BackendEvent::Kind::kMouseButton)
    SetWindowPos(m.hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (e.kind == BackendEvent::Kind::kMouseButton && e.button == 0 && !e.down) {
    ws.move.reset();
    if ((top = OwnWindow(m.hwnd))) Send(top, WM_EXITSIZEMOVE, 0, 0);
  }
  return true;
}

} // namespace win32

using namespace win32;

int WINAPI GetSystemMetrics(int index) {
  switch (index) {
  case SM_CXSCREEN:
    return GetBackend().ScreenSize().cx;
  case SM_CYSCREEN:
    return GetBackend().ScreenSize().cy;
  case SM_CYCAPTION:
    return kCaptionHeight;
  case SM_CXBORDER:
  case SM_CYBORDER:
    return 1;
  case SM_CXDLGFRAME:
  case SM_CYDLGFRAME:
    return kDialogFrame;
  case SM_CXFRAME:
  case SM_CYFRAME:
    return kSizingFrame;
  case SM_CXEDGE:
  case SM_CYEDGE:
    return kEdge;
  case SM_CXVSCROLL:
  case SM_CYHSCROLL:
  case SM_CYVSCROLL:
  case SM_CXHSCROLL:
  case SM_CYVTHUMB:
  case SM_CXHTHUMB:
    return kScrollSize;
  case SM_CXICON:
  case SM_CYICON:
    return 32;
  default:
    return 0;
  }
}
