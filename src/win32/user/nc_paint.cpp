// Drawing the frame in the classic 3-D look: bevelled edges, the caption bar, scroll bars.
#include <algorithm>
#include <cstdio>

#include <wingdi.h>

#include "win32/user/nc_layout.h"
#include "win32/user/scroll_geometry.h"
#include "win32/user/window.h"

namespace win32 {

namespace {

void Fill(HDC dc, int l, int t, int r, int b, int color) {
  RECT rc{l, t, r, b};
  FillRect(dc, &rc, GetSysColorBrush(color));
}

void DrawFrame(HDC dc, const NcLayout& l) {
  RECT r = l.window;
  if (l.frame_kind == 1) {
    FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
    return;
  }
  if (l.frame_kind < 2) return;
  DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
  for (int i = 2; i < l.frame; ++i) {
    FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    r = RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  }
}

HFONT CaptionFont() {
  static HFONT font = [] {
    LOGFONTA lf{};
    lf.lfHeight = -11;
    lf.lfWeight = FW_BOLD;
    lf.lfCharSet = RUSSIAN_CHARSET;
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "MS Sans Serif");
    return CreateFontIndirectA(&lf);
  }();
  return font;
}

void DrawCaption(HDC dc, Window* w, const NcLayout& l) {
  if (RectEmpty(l.caption)) return;
  bool active = w->nc_active;
  RECT bar = l.caption;
  FillRect(dc, &bar, GetSysColorBrush(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
  Fill(dc, bar.left, bar.bottom, bar.right, bar.bottom + 1, COLOR_BTNFACE);
  RECT text = RECT{bar.left + 3, bar.top, bar.right - 3, bar.bottom};
  HGDIOBJ old = SelectObject(dc, CaptionFont());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
  DrawTextA(dc, w->text.c_str(), static_cast<int>(w->text.size()), &text,
            DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  SelectObject(dc, old);
}

// A small filled triangle pointing along `dir` (0 up, 1 down, 2 left, 3 right).
void DrawArrowGlyph(HDC dc, const RECT& box, int dir, bool enabled) {
  int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
  auto glyph = [&](int ox, int oy, int color) {
    HBRUSH b = GetSysColorBrush(color);
    for (int i = 0; i < 4; ++i) {
      RECT r;
      // Row (or column) i of four, from the tip: up and left start narrow.
      int half = (dir == 0 || dir == 2) ? i : 3 - i;
      if (dir < 2)
        r = RECT{cx - half, cy - 2 + i, cx + half + 1, cy - 1 + i};
      else
        r = RECT{cx - 2 + i, cy - half, cx - 1 + i, cy + half + 1};
      r = RectOffset(r, ox, oy);
      FillRect(dc, &r, b);
    }
  };
  if (enabled) {
    glyph(0, 0, COLOR_BTNTEXT);
  } else {
    glyph(1, 1, COLOR_BTNHIGHLIGHT);
    glyph(0, 0, COLOR_BTNSHADOW);
  }
}

void DrawButtonBox(HDC dc, RECT r) {
  DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_MIDDLE);
}

// The classic track: a checkerboard of the highlight and face colours.
void DrawTrack(HDC dc, const RECT& r) {
  if (RectEmpty(r)) return;
  Fill(dc, r.left, r.top, r.right, r.bottom, COLOR_BTNFACE);
  COLORREF hi = GetSysColor(COLOR_BTNHIGHLIGHT);
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left + ((r.left + y) & 1); x < r.right; x += 2)
      SetPixel(dc, x, y, hi);
}

RECT Span(const ScrollGeometry& g, int from, int to) {
  return g.vertical ? RECT{g.bar.left, from, g.bar.right, to}
                    : RECT{from, g.bar.top, to, g.bar.bottom};
}

} // namespace

void DrawScrollBar(Window* w, HDC dc, int bar) {
  RECT r = ScrollBarRect(w, bar);
  if (RectEmpty(r)) return;
  ScrollBarState& s = BarOf(w, bar);
  ScrollGeometry g = MeasureScrollBar(r, bar == SB_VERT, s, s.tracking ? s.track_pos : s.pos);
  bool enabled = g.thumb_len > 0 || g.pos_max > g.pos_min;
  RECT up = Span(g, g.start, g.track_start), down = Span(g, g.track_end, g.end);
  DrawButtonBox(dc, up);
  DrawButtonBox(dc, down);
  DrawArrowGlyph(dc, up, g.vertical ? 0 : 2, enabled);
  DrawArrowGlyph(dc, down, g.vertical ? 1 : 3, enabled);
  DrawTrack(dc, Span(g, g.track_start, g.track_end));
  if (g.thumb_len) DrawButtonBox(dc, Span(g, g.thumb_start, g.thumb_start + g.thumb_len));
}

void DefNcPaint(Window* w) {
  if (!IsVisibleChain(w)) return;
  HDC dc = FrameDc(w);
  if (!dc) return;
  NcLayout l = LayoutOf(w);
  DrawFrame(dc, l);
  DrawCaption(dc, w, l);
  if (l.edge_width == kEdge) {
    RECT e = l.edge;
    DrawEdge(dc, &e, EDGE_SUNKEN, BF_RECT);
  } else if (l.edge_width == 1) {
    RECT e = l.edge;
    DrawEdge(dc, &e, BDR_SUNKENOUTER, BF_RECT);
  }
  DrawScrollBar(w, dc, SB_VERT);
  DrawScrollBar(w, dc, SB_HORZ);
  if (!RectEmpty(l.size_box)) FillRect(dc, &l.size_box, GetSysColorBrush(COLOR_BTNFACE));
  ReleaseFrameDc(dc);
}

} // namespace win32

using namespace win32;

namespace {

// One bevel line pair: top-left in one colour, bottom-right in the other.
void Bevel(HDC dc, RECT& r, UINT flags, int tl, int br) {
  HBRUSH a = GetSysColorBrush(tl), b = GetSysColorBrush(br);
  RECT side;
  if (flags & BF_TOP) {
    side = RECT{r.left, r.top, r.right, r.top + 1};
    FillRect(dc, &side, a);
  }
  if (flags & BF_LEFT) {
    side = RECT{r.left, r.top, r.left + 1, r.bottom};
    FillRect(dc, &side, a);
  }
  if (flags & BF_BOTTOM) {
    side = RECT{r.left, r.bottom - 1, r.right, r.bottom};
    FillRect(dc, &side, b);
  }
  if (flags & BF_RIGHT) {
    side = RECT{r.right - 1, r.top, r.right, r.bottom};
    FillRect(dc, &side, b);
  }
  if (flags & BF_LEFT) ++r.left;
  if (flags & BF_TOP) ++r.top;
  if (flags & BF_RIGHT) --r.right;
  if (flags & BF_BOTTOM) --r.bottom;
}

} // namespace

BOOL WINAPI DrawEdge(HDC hdc, LPRECT rect, UINT edge, UINT flags) {
  if (!hdc || !rect) return FALSE;
  RECT r = *rect;
  if (edge & BDR_RAISEDOUTER)
    Bevel(hdc, r, flags, COLOR_3DLIGHT, COLOR_3DDKSHADOW);
  else if (edge & BDR_SUNKENOUTER)
    Bevel(hdc, r, flags, COLOR_3DSHADOW, COLOR_3DHILIGHT);
  if (edge & BDR_RAISEDINNER)
    Bevel(hdc, r, flags, COLOR_3DHILIGHT, COLOR_3DSHADOW);
  else if (edge & BDR_SUNKENINNER)
    Bevel(hdc, r, flags, COLOR_3DDKSHADOW, COLOR_3DLIGHT);
  if ((flags & BF_MIDDLE) && !RectEmpty(r)) FillRect(hdc, &r, GetSysColorBrush(COLOR_BTNFACE));
  if (flags & BF_ADJUST) *rect = r;
  return TRUE;
}
