/*
 * Lays a scroll bar out along its axis: an arrow at each end, the track between them, and a thumb
 * whose length reflects page against range and whose start reflects the position. PartAt maps a
 * point onto those parts, and PosForThumb turns a thumb start back into a position.
 */
#include "win32/user/scroll_geometry.h"

#include <algorithm>

#include "win32/core/region.h"
#include "win32/user/nc_layout.h"
#include "win32/user/window.h"

namespace win32 {

ScrollGeometry MeasureScrollBar(const RECT& bar, bool vertical, const ScrollBarState& s, int pos) {
  ScrollGeometry g;
  g.vertical = vertical;
  g.bar = bar;
  g.start = vertical ? bar.top : bar.left;
  g.end = vertical ? bar.bottom : bar.right;
  int length = g.end - g.start;
  // A bar shorter than two full arrows splits its length between the arrows, which leaves no track
  // and so no thumb.
  g.arrow = std::min(kScrollSize, length / 2);
  g.track_start = g.start + g.arrow;
  g.track_end = g.end - g.arrow;
  int track = g.track_end - g.track_start;
  g.pos_min = s.min;
  g.pos_max = s.page ? s.max - static_cast<int>(s.page) + 1 : s.max;
  if (g.pos_max <= g.pos_min || track <= 0) return g;
  int thumb = kScrollSize;
  if (s.page) {
    long long span = static_cast<long long>(s.max) - s.min + 1;
    thumb = static_cast<int>(track * static_cast<long long>(s.page) / span);
    thumb = std::max(thumb, 8);
  }
  if (thumb > track) return g;
  g.thumb_len = thumb;
  int p = std::clamp(pos, g.pos_min, g.pos_max);
  // For example, track 100, range 0..99 and page 10 give a thumb of 10 and pos_max 90; position 45
  // then puts the thumb 45 pixels into the track.
  g.thumb_start = g.track_start + static_cast<int>(static_cast<long long>(track - thumb) *
                                                   (p - g.pos_min) / (g.pos_max - g.pos_min));
  return g;
}

ScrollPart PartAt(const ScrollGeometry& g, POINT p) {
  if (!RectContains(g.bar, p.x, p.y)) return kNoPart;
  int v = g.vertical ? p.y : p.x;
  if (v < g.track_start) return kLineUp;
  if (v >= g.track_end) return kLineDown;
  if (!g.thumb_len) return kNoPart;
  if (v < g.thumb_start) return kPageUp;
  if (v >= g.thumb_start + g.thumb_len) return kPageDown;
  return kThumb;
}

int PosForThumb(const ScrollGeometry& g, int thumb_start) {
  int room = g.track_end - g.track_start - g.thumb_len;
  if (room <= 0) return g.pos_min;
  int offset = std::clamp(thumb_start - g.track_start, 0, room);
  long long span = static_cast<long long>(g.pos_max) - g.pos_min;
  // Adding room / 2 before dividing rounds to the nearest position.
  return g.pos_min + static_cast<int>((offset * span + room / 2) / room);
}

} // namespace win32
