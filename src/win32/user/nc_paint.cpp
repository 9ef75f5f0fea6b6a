// Painting the frame: which parts a window has and in what state, handed to the classic painter.
#include "win32/user/classic_style.h"
#include "win32/user/nc_layout.h"
#include "win32/user/scroll_geometry.h"
#include "win32/user/window.h"

namespace win32 {

namespace {

// Frame kinds 2 and 3 both draw as a thick frame l.frame wide, and kind 0 draws nothing.
void DrawFrame(HDC dc, const NcLayout& l) {
  if (l.frame_kind == 1)
    classic::ThinFrame(dc, l.window);
  else if (l.frame_kind >= 2)
    classic::ThickFrame(dc, l.window, l.frame);
}

// A two-pixel edge from WS_EX_CLIENTEDGE is drawn fully sunken, while a one-pixel edge from
// WS_EX_STATICEDGE gets only the outer sunken border.
void DrawClientEdge(HDC dc, const NcLayout& l) {
  if (l.edge_width == kEdge)
    classic::Edge(dc, l.edge, EDGE_SUNKEN, BF_RECT);
  else if (l.edge_width == 1)
    classic::Edge(dc, l.edge, BDR_SUNKENOUTER, BF_RECT);
}

// Turns a run along the bar's axis into a rect across the bar's full thickness.
RECT Span(const ScrollGeometry& g, int from, int to) {
  return g.vertical ? RECT{g.bar.left, from, g.bar.right, to}
                    : RECT{from, g.bar.top, to, g.bar.bottom};
}

} // namespace

void DrawScrollBar(Window* w, HDC dc, int bar) {
  RECT r = ScrollBarRect(w, bar);
  if (RectEmpty(r)) return;
  ScrollBarState& s = BarOf(w, bar);
  // While the thumb is being dragged, it is drawn at track_pos rather than at the committed
  // position.
  ScrollGeometry g = MeasureScrollBar(r, bar == SB_VERT, s, s.tracking ? s.track_pos : s.pos);
  // The arrows show as disabled only when there is neither a thumb nor a range to scroll.
  bool enabled = g.thumb_len > 0 || g.pos_max > g.pos_min;
  using classic::Arrow;
  classic::ScrollArrow(dc, Span(g, g.start, g.track_start), g.vertical ? Arrow::kUp : Arrow::kLeft,
                       enabled);
  classic::ScrollArrow(dc, Span(g, g.track_end, g.end), g.vertical ? Arrow::kDown : Arrow::kRight,
                       enabled);
  classic::ScrollTrack(dc, Span(g, g.track_start, g.track_end));
  if (g.thumb_len) classic::ScrollThumb(dc, Span(g, g.thumb_start, g.thumb_start + g.thumb_len));
}

void DefNcPaint(Window* w) {
  if (!IsVisibleChain(w)) return;
  HDC dc = FrameDc(w);
  // FrameDc gives no DC for a top-level without a surface, and then nothing is drawn.
  if (!dc) return;
  NcLayout l = LayoutOf(w);
  DrawFrame(dc, l);
  if (!RectEmpty(l.caption)) classic::CaptionBar(dc, l.caption, w->text.c_str(), w->nc_active);
  DrawClientEdge(dc, l);
  DrawScrollBar(w, dc, SB_VERT);
  DrawScrollBar(w, dc, SB_HORZ);
  if (!RectEmpty(l.size_box)) FillRect(dc, &l.size_box, GetSysColorBrush(COLOR_BTNFACE));
  ReleaseFrameDc(dc);
}

} // namespace win32
