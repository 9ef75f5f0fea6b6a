/*
 * Implements the static control, whose only per-window state is its font. StaticWndProc hands each
 * message to Handle through the ControlStates table. Paint fills the client area with the parent's
 * WM_CTLCOLORSTATIC brush, then draws by style type: text, a filled or framed rectangle, or an
 * etched line or frame, plus an optional sunken ring. Clicks and enable changes reach the parent
 * only with SS_NOTIFY, and without it hit testing lets the mouse pass through to the parent.
 */
#include "win32/user/static.h"

#include <string>

#include "win32/user/classic_style.h"
#include "win32/user/control_helpers.h"
#include "win32/user/control_record.h"

namespace win32 {

namespace {

struct StaticState {
  HFONT font = nullptr;
};

ControlStates<StaticState>& States() {
  static ControlStates<StaticState> states;
  return states;
}

DWORD StyleOf(HWND h) {
  return static_cast<DWORD>(GetWindowLongA(h, GWL_STYLE));
}

bool IsText(DWORD type) {
  return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_SIMPLE ||
         type == SS_LEFTNOWORDWRAP;
}

// Example: SS_RIGHT with SS_CENTERIMAGE gives DT_SINGLELINE, DT_VCENTER and DT_RIGHT with no word
// break. SS_LEFTNOWORDWRAP keeps its line breaks but does not wrap, and SS_SIMPLE is forced to a
// single line.
UINT TextFormat(DWORD style) {
  UINT f = DT_EXPANDTABS | ((style & SS_NOPREFIX) ? DT_NOPREFIX : 0);
  if (style & SS_ENDELLIPSIS) f |= DT_END_ELLIPSIS;
  // One line centred on the height, as SS_CENTERIMAGE asks of text.
  if (style & SS_CENTERIMAGE) {
    DWORD type = style & SS_TYPEMASK;
    return f | DT_SINGLELINE | DT_VCENTER |
           (type == SS_CENTER  ? DT_CENTER
            : type == SS_RIGHT ? DT_RIGHT
                               : DT_LEFT);
  }
  switch (style & SS_TYPEMASK) {
  case SS_CENTER:
    return f | DT_CENTER | DT_WORDBREAK;
  case SS_RIGHT:
    return f | DT_RIGHT | DT_WORDBREAK;
  case SS_SIMPLE:
    return f | DT_LEFT | DT_SINGLELINE;
  case SS_LEFTNOWORDWRAP:
    return f | DT_LEFT;
  default:
    return f | DT_LEFT | DT_WORDBREAK;
  }
}

// Rectangles and frames painted in one system colour.
void PaintShape(HDC dc, const RECT& rc, DWORD type) {
  // The black types keep COLOR_WINDOWFRAME; only the gray and white types pick another colour.
  int color = COLOR_WINDOWFRAME;
  if (type == SS_GRAYRECT || type == SS_GRAYFRAME) color = COLOR_3DSHADOW;
  if (type == SS_WHITERECT || type == SS_WHITEFRAME) color = COLOR_3DHILIGHT;
  HBRUSH b = GetSysColorBrush(color);
  if (type == SS_BLACKRECT || type == SS_GRAYRECT || type == SS_WHITERECT)
    FillRect(dc, &rc, b);
  else
    FrameRect(dc, &rc, b);
}

void PaintEtched(HDC dc, const RECT& rc, DWORD type) {
  if (type == SS_ETCHEDFRAME) {
    classic::GroupFrame(dc, rc, rc.top, 0, 0);
  } else {
    classic::EtchedLine(dc, rc, type == SS_ETCHEDVERT);
  }
}

// The parent picks the colours: its brush fills the control, and the text goes out with the
// text and background colours it set on the DC.
void Paint(HWND h, const StaticState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  if (!dc) return;
  RECT rc;
  GetClientRect(h, &rc);
  DWORD style = StyleOf(h), type = style & SS_TYPEMASK;
  // WM_ERASEBKGND does no drawing, so this fill is the only background painting, and it comes
  // before any content.
  FillRect(dc, &rc, ControlBrush(h, dc, WM_CTLCOLORSTATIC));
  if (IsText(type)) {
    // The font is selected for the text alone and the previous object is put back before EndPaint.
    HGDIOBJ old = SelectObject(dc, PaintFont(s.font));
    std::string text = WindowText(h);
    classic::Text(dc, text.c_str(), rc, TextFormat(style), IsWindowEnabled(h));
    SelectObject(dc, old);
  } else if (type >= SS_BLACKRECT && type <= SS_WHITEFRAME) {
    PaintShape(dc, rc, type);
  } else if (type >= SS_ETCHEDHORZ && type <= SS_ETCHEDFRAME) {
    PaintEtched(dc, rc, type);
  }
  // The ring is drawn last, so it lies over the edges of whatever was painted.
  if (style & SS_SUNKEN) classic::Ring(dc, rc, COLOR_3DSHADOW, COLOR_3DHILIGHT);
  EndPaint(h, &ps);
}

bool Notifies(HWND h) {
  return (StyleOf(h) & SS_NOTIFY) != 0;
}

LRESULT Handle(HWND h, StaticState& s, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
  case WM_GETDLGCODE:
    return DLGC_STATIC;
  case WM_NCHITTEST:
    // Without SS_NOTIFY a label is part of its parent as far as the mouse goes.
    return Notifies(h) ? DefWindowProcA(h, msg, wparam, lparam) : HTTRANSPARENT;
  case WM_LBUTTONDOWN:
    if (Notifies(h)) NotifyParent(h, STN_CLICKED);
    return 0;
  case WM_LBUTTONDBLCLK:
    if (Notifies(h)) NotifyParent(h, STN_DBLCLK);
    return 0;
  case WM_ENABLE:
    InvalidateRect(h, nullptr, TRUE);
    if (Notifies(h)) NotifyParent(h, wparam ? STN_ENABLE : STN_DISABLE);
    return 0;
  case WM_PAINT:
    Paint(h, s);
    return 0;
  case WM_ERASEBKGND:
    // Reports the background as erased, since Paint fills it itself.
    return 1;
  case WM_SETTEXT: {
    // The default procedure stores the text, and the repaint follows so the new text shows.
    LRESULT r = DefWindowProcA(h, msg, wparam, lparam);
    InvalidateRect(h, nullptr, TRUE);
    return r;
  }
  case WM_SETFONT:
    // The handle is stored as given and is not deleted here. A nonzero low word of lparam asks for
    // an immediate repaint.
    s.font = reinterpret_cast<HFONT>(wparam);
    if (LOWORD(lparam)) InvalidateRect(h, nullptr, TRUE);
    return 0;
  case WM_GETFONT:
    return reinterpret_cast<LRESULT>(s.font);
  default:
    return DefWindowProcA(h, msg, wparam, lparam);
  }
}

} // namespace

LRESULT CALLBACK StaticWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  return States().Route(hwnd, msg, wparam, lparam, Handle);
}

bool IsStatic(HWND hwnd) {
  return States().Find(hwnd) != nullptr;
}

} // namespace win32
