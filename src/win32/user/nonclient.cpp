// The frame: client-area calculation, hit testing, the move of a window by its caption and
// its sizing by a sizing frame.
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

// Where on a sizing frame the point lies: a side, or a corner within a caption's height of it.
LRESULT SizingHit(const NcLayout& l, int x, int y) {
  const int w = l.window.right, h = l.window.bottom, grip = kCaptionHeight;
  bool left = x < l.frame, right = x >= w - l.frame;
  bool top = y < l.frame, bottom = y >= h - l.frame;
  if (l.frame_kind != 3 || !(left || right || top || bottom)) return HTBORDER;
  if (left || right) {
    top = y < grip;
    bottom = y >= h - grip;
  } else {
    left = x < grip;
    right = x >= w - grip;
  }
  if (top) return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
  if (bottom) return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
  return left ? HTLEFT : HTRIGHT;
}

struct Sides {
  bool left, right, top, bottom;
};
// The sides that follow the cursor, by WMSZ_ value.
constexpr Sides kSidesOf[] = {
    {},                          // 0: a move, every side
    {true, false, false, false}, // WMSZ_LEFT
    {false, true, false, false}, // WMSZ_RIGHT
    {false, false, true, false}, // WMSZ_TOP
    {true, false, true, false},  // WMSZ_TOPLEFT
    {false, true, true, false},  // WMSZ_TOPRIGHT
    {false, false, false, true}, // WMSZ_BOTTOM
    {true, false, false, true},  // WMSZ_BOTTOMLEFT
    {false, true, false, true},  // WMSZ_BOTTOMRIGHT
};

// Where the tracked window goes for the cursor: moved whole, or with the dragged sides
// following the cursor as far as the smallest size allows.
RECT TrackedRect(const MoveTracking& m, POINT cursor) {
  const int dx = cursor.x - m.start_cursor.x, dy = cursor.y - m.start_cursor.y;
  RECT r = m.start_rect;
  if (m.edge == 0) return RectOffset(r, dx, dy);
  const Sides& s = kSidesOf[m.edge];
  if (s.left) r.left = std::min(r.left + dx, r.right - kMinTrackWidth);
  if (s.right) r.right = std::max(r.right + dx, r.left + kMinTrackWidth);
  if (s.top) r.top = std::min(r.top + dy, r.bottom - kMinTrackHeight);
  if (s.bottom) r.bottom = std::max(r.bottom + dy, r.top + kMinTrackHeight);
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
  return SizingHit(l, x, y);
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
  case HTLEFT:
  case HTRIGHT:
  case HTTOP:
  case HTTOPLEFT:
  case HTTOPRIGHT:
  case HTBOTTOM:
  case HTBOTTOMLEFT:
  case HTBOTTOMRIGHT:
    // The hit codes run in the order of the WMSZ_ sides.
    Send(w, WM_SYSCOMMAND, SC_SIZE | (hit - HTLEFT + WMSZ_LEFT), MAKELPARAM(screen.x, screen.y));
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

// The sides follow the mouse for as long as the left button stays down.
void BeginSizeTracking(Window* w, int edge) {
  if (edge < WMSZ_LEFT || edge > WMSZ_BOTTOMRIGHT) return;
  if (!(GetKeyState(VK_LBUTTON) & 0x8000)) return;
  WS().move = MoveTracking{w->handle, WS().cursor, w->rect, edge};
  Send(w, WM_ENTERSIZEMOVE, 0, 0);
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
  if (e.kind == BackendEvent::Kind::kMouseMove || e.kind == BackendEvent::Kind::kMouseButton) {
    RECT r = TrackedRect(m, e.point);
    SetWindowPos(m.hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | (m.edge ? 0 : SWP_NOSIZE));
  }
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
