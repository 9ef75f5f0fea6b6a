// The parts of a scroll bar along its length: arrows, the track and the thumb.
#pragma once

#include <windef.h>

namespace win32 {

struct ScrollBarState;

enum ScrollPart { kNoPart = 0, kLineUp, kPageUp, kThumb, kPageDown, kLineDown };

struct ScrollGeometry {
  bool vertical = true;
  RECT bar{};
  int start = 0, end = 0; // along the bar: first and one-past-last pixel
  int arrow = 0;          // length of each arrow button
  int track_start = 0, track_end = 0;
  int thumb_start = 0, thumb_len = 0; // thumb_len 0: no thumb, the bar is inert
  int pos_min = 0, pos_max = 0;       // thumb positions that the range allows
};

ScrollGeometry MeasureScrollBar(const RECT& bar, bool vertical, const ScrollBarState& s, int pos);
ScrollPart PartAt(const ScrollGeometry& g, POINT p);
// Position for a thumb whose leading edge is at `thumb_start`.
int PosForThumb(const ScrollGeometry& g, int thumb_start);

} // namespace win32
