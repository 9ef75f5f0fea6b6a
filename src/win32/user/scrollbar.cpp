// The two scroll bars of a window's frame: their state, the API and the mouse on them.
#include <algorithm>

#include "win32/user/nc_layout.h"
#include "win32/user/scroll_geometry.h"
#include "win32/user/window.h"

namespace win32 {

namespace {

// kFirstRepeatMs is the delay between the press and the first repeat of a held arrow or page area.
// kRepeatMs is the interval between later repeats.
constexpr DWORD kFirstRepeatMs = 400, kRepeatMs = 50;

DWORD StyleBit(int bar) {
  return bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
}

// The highest position is max - page + 1, so the last page fills the view. For example, min 0, max
// 99 and page 10 give top 90, and pos 95 becomes 90. With page 0 the top is max. The inner max
// keeps the upper bound from falling below min when the page is larger than the range.
int Clamp(const ScrollBarState& s, int pos) {
  int top = s.page ? s.max - static_cast<int>(s.page) + 1 : s.max;
  return std::max(s.min, std::min(pos, std::max(s.min, top)));
}

// SWP_FRAMECHANGED has the frame laid out again, so showing or hiding a bar resizes the client
// area. The other flags leave position, size, z-order and activation alone.
void Reframe(Window* w) {
  SetWindowPos(w->handle, nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ShowBar(Window* w, int bar, bool show) {
  DWORD bit = StyleBit(bar);
  bool has = (w->style & bit) != 0;
  // Nothing happens when the style already matches, so no needless frame recalculation is made.
  if (has == show) return;
  w->style = show ? (w->style | bit) : (w->style & ~bit);
  Reframe(w);
}

// While the thumb is dragged, the bar is measured at track_pos, so the thumb is drawn and
// hit-tested where the mouse left it rather than at the committed pos.
ScrollGeometry GeometryOf(Window* w, int bar) {
  ScrollBarState& s = BarOf(w, bar);
  return MeasureScrollBar(ScrollBarRect(w, bar), bar == SB_VERT, s,
                          s.tracking ? s.track_pos : s.pos);
}

// Converts to coordinates relative to the window's outer rectangle, the same space that
// ScrollBarRect and MeasureScrollBar use.
POINT InWindow(Window* w, POINT screen) {
  RECT r = ScreenRectOf(w);
  return POINT{screen.x - r.left, screen.y - r.top};
}

UINT ScrollMessage(int bar) {
  return bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
}

int CodeFor(int part) {
  switch (part) {
  case kLineUp:
    return SB_LINEUP;
  case kPageUp:
    return SB_PAGEUP;
  case kPageDown:
    return SB_PAGEDOWN;
  case kLineDown:
    return SB_LINEDOWN;
  // Thumb and kNoPart fall here. The callers in this file pass only arrow and page parts.
  default:
    return -1;
  }
}

// Paints at once through the frame DC instead of invalidating. It is skipped when the bar's style
// bit is off or the window is not visible.
void Redraw(Window* w, int bar) {
  if (!(w->style & StyleBit(bar)) || !IsVisibleChain(w)) return;
  HDC dc = FrameDc(w);
  if (!dc) return;
  DrawScrollBar(w, dc, bar);
  ReleaseFrameDc(dc);
}

} // namespace

ScrollBarState& BarOf(Window* w, int bar) {
  return bar == SB_VERT ? w->vbar : w->hbar;
}

RECT ScrollBarRect(const Window* w, int bar) {
  NcLayout l = LayoutOf(w);
  return bar == SB_VERT ? l.vbar : l.hbar;
}

void BeginScrollTracking(Window* w, int bar, POINT screen) {
  // A press is acted on only while GetKeyState still reports the left button down.
  if (!(GetKeyState(VK_LBUTTON) & 0x8000)) return;
  ScrollGeometry g = GeometryOf(w, bar);
  POINT p = InWindow(w, screen);
  int part = PartAt(g, p);
  if (part == kNoPart) return;
  ScrollTracking t{w->handle, bar, part, 0};
  if (part == kThumb) {
    // grab_offset keeps the pressed point of the thumb under the cursor during the drag. For
    // example, thumb_start 40 and a press at 47 give offset 7.
    t.grab_offset = (g.vertical ? p.y : p.x) - g.thumb_start;
    ScrollBarState& s = BarOf(w, bar);
    s.tracking = true;
    s.track_pos = s.pos;
  }
  t.next_repeat = GetBackend().NowMs() + kFirstRepeatMs;
  // The record is stored before the first message is sent, so the repeat and continue paths find
  // it while that message is handled.
  WS().scroll = t;
  if (part != kThumb) Send(w, ScrollMessage(bar), CodeFor(part), 0);
}

// Gives a deadline only for arrow and page repeats; thumb drags and idle bars have none.
std::optional<DWORD> NextScrollRepeat() {
  const auto& t = WS().scroll;
  if (!t || t->part == kThumb) return std::nullopt;
  return t->next_repeat;
}

// A held arrow or page area repeats for as long as the mouse stays on that part.
void RunScrollRepeat() {
  auto& t = WS().scroll;
  if (!t || t->part == kThumb) return;
  DWORD now = GetBackend().NowMs();
  if (!Reached(now, t->next_repeat)) return;
  // The next deadline is counted from now, not from the missed one, so a late run does not fire a
  // burst of repeats.
  t->next_repeat = now + kRepeatMs;
  Window* w = OwnWindow(t->hwnd);
  if (!w) {
    t.reset();
    return;
  }
  // When the mouse is off the pressed part, nothing is sent but the timer keeps running, so
  // repeating resumes when the mouse comes back.
  if (PartAt(GeometryOf(w, t->bar), InWindow(w, WS().cursor)) != t->part) return;
  Send(w, ScrollMessage(t->bar), CodeFor(t->part), 0);
}

void ContinueScrollTracking(POINT screen, bool button_up) {
  // Requires an active tracking record. The record is copied because the messages sent below can
  // reset WS().scroll.
  ScrollTracking t = *WS().scroll;
  Window* w = OwnWindow(t.hwnd);
  if (!w) {
    WS().scroll.reset();
    return;
  }
  UINT msg = ScrollMessage(t.bar);
  if (t.part == kThumb) {
    ScrollBarState& s = BarOf(w, t.bar);
    ScrollGeometry g = GeometryOf(w, t.bar);
    POINT p = InWindow(w, screen);
    // The cursor minus the grab offset is the thumb's leading edge, which PosForThumb turns into a
    // position. SB_THUMBTRACK goes out only when that position changes.
    int pos = PosForThumb(g, (g.vertical ? p.y : p.x) - t.grab_offset);
    if (pos != s.track_pos) {
      s.track_pos = pos;
      Redraw(w, t.bar);
      Send(w, msg, MAKEWPARAM(SB_THUMBTRACK, pos), 0);
      // The handler may have destroyed the window, so the handle is looked up again before further
      // use.
      if (!(w = OwnWindow(t.hwnd))) return;
    }
    if (button_up) {
      WS().scroll.reset();
      // The tracking position stays readable while SB_THUMBPOSITION is handled: it carries
      // the full 32 bits that the message's 16 cannot.
      Send(w, msg, MAKEWPARAM(SB_THUMBPOSITION, BarOf(w, t.bar).track_pos), 0);
      if ((w = OwnWindow(t.hwnd))) {
        BarOf(w, t.bar).tracking = false;
        Redraw(w, t.bar);
      }
    }
  } else if (button_up) {
    WS().scroll.reset();
  }
  // Every kind of tracking ends with SB_ENDSCROLL on button up, after the thumb messages.
  if (button_up && (w = OwnWindow(t.hwnd))) Send(w, msg, SB_ENDSCROLL, 0);
}

} // namespace win32

using namespace win32;

int WINAPI SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw) {
  Window* w = OwnWindow(hwnd);
  // Bad arguments return 0, which the caller cannot tell from a real position of 0.
  if (!w || !info || (bar != SB_HORZ && bar != SB_VERT)) return 0;
  ScrollBarState& s = BarOf(w, bar);
  if (info->fMask & SIF_RANGE) {
    s.min = info->nMin;
    // A max below min is raised to min, so the range always holds at least one position.
    s.max = std::max(info->nMin, info->nMax);
  }
  if (info->fMask & SIF_PAGE) {
    // Computed in 64 bits: min INT_MIN with max INT_MAX gives a span of 2^32, which no int can
    // hold.
    long long span = static_cast<long long>(s.max) - s.min + 1;
    s.page = static_cast<UINT>(std::min<long long>(info->nPage, span));
  }
  if (info->fMask & SIF_POS) s.pos = info->nPos;
  // The position is clamped again even when only the range or page changed.
  s.pos = Clamp(s, s.pos);
  if (info->fMask & (SIF_RANGE | SIF_PAGE)) {
    // A bar with nothing to scroll disappears unless asked to stay, disabled.
    bool needed = s.page ? (static_cast<long long>(s.max) - s.min + 1 > s.page) : s.max > s.min;
    // Example: min 0, max 99 and page 100 give a span of 100, which is not more than the page, so
    // the bar is hidden. With SIF_DISABLENOSCROLL it is left as it is.
    if (needed || !(info->fMask & SIF_DISABLENOSCROLL)) ShowBar(w, bar, needed);
  }
  if (redraw) Redraw(w, bar);
  return s.pos;
}

BOOL WINAPI GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info) {
  Window* w = OwnWindow(hwnd);
  if (!w || !info || (bar != SB_HORZ && bar != SB_VERT)) return FALSE;
  const ScrollBarState& s = BarOf(w, bar);
  if (info->fMask & SIF_RANGE) {
    info->nMin = s.min;
    info->nMax = s.max;
  }
  if (info->fMask & SIF_PAGE) info->nPage = s.page;
  if (info->fMask & SIF_POS) info->nPos = s.pos;
  // Outside a drag the track position is reported as the committed position.
  if (info->fMask & SIF_TRACKPOS) info->nTrackPos = s.tracking ? s.track_pos : s.pos;
  return TRUE;
}

int WINAPI SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  Window* w = OwnWindow(hwnd);
  if (!w || (bar != SB_HORZ && bar != SB_VERT)) return 0;
  // Returns the position from before the call, not the clamped new one. The new position goes
  // through SetScrollInfo so that clamping and redraw apply.
  int old = BarOf(w, bar).pos;
  SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, pos, 0};
  SetScrollInfo(hwnd, bar, &si, redraw);
  return old;
}

int WINAPI GetScrollPos(HWND hwnd, int bar) {
  Window* w = OwnWindow(hwnd);
  if (!w || (bar != SB_HORZ && bar != SB_VERT)) return 0;
  return BarOf(w, bar).pos;
}

BOOL WINAPI SetScrollRange(HWND hwnd, int bar, int min, int max, BOOL redraw) {
  // Ranges wider than 0x7FFFFFFF are refused, for example min -1 with max 0x7FFFFFFF.
  if (max - static_cast<long long>(min) > 0x7FFFFFFF) return FALSE;
  SCROLLINFO si{sizeof si, SIF_RANGE, min, max, 0, 0, 0};
  return SetScrollInfo(hwnd, bar, &si, redraw) >= 0 && OwnWindow(hwnd) ? TRUE : FALSE;
}

BOOL WINAPI GetScrollRange(HWND hwnd, int bar, LPINT min, LPINT max) {
  Window* w = OwnWindow(hwnd);
  if (!w || !min || !max || (bar != SB_HORZ && bar != SB_VERT)) return FALSE;
  *min = BarOf(w, bar).min;
  *max = BarOf(w, bar).max;
  return TRUE;
}

BOOL WINAPI ShowScrollBar(HWND hwnd, int bar, BOOL show) {
  Window* w = OwnWindow(hwnd);
  if (!w) return FALSE;
  if (bar == SB_HORZ || bar == SB_BOTH) ShowBar(w, SB_HORZ, show);
  // The window is looked up again after the first change, which goes through SetWindowPos. A valid
  // handle gives TRUE whatever the bar value.
  if ((w = OwnWindow(hwnd)) && (bar == SB_VERT || bar == SB_BOTH)) ShowBar(w, SB_VERT, show);
  return TRUE;
}
