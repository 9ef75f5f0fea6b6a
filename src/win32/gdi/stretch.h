// Scaling one rectangle of pixels onto another, as StretchBlt does.
#pragma once

#include <vector>

#include "win32/core/pixel_buffer.h"
#include "win32/gdi/raster.h"
#include "windef.h"

namespace win32 {

// Which source pixels feed each destination column (or row): [begin, end) in source
// coordinates, empty where the source rectangle runs outside the source buffer.
struct Span {
  int begin, end;
};

// dst_len destination pixels mapped onto src_len source pixels starting at src_start,
// reversed when mirror is set; the spans of destination pixels [first, last) only.
// Shrinking keeps every source pixel (for combining) unless pick_one asks for a single
// nearest pixel. Spans are clamped to [0, src_limit).
std::vector<Span> MapSpans(int dst_len, int first, int last, int src_start, int src_len,
                           bool mirror, bool pick_one, int src_limit);

struct StretchJob {
  const PixelBuffer* dst;
  const PixelBuffer* src;
  RECT drawn;               // the part of the destination that can show, target coordinates
  std::vector<Span> xs, ys; // one per column and row of `drawn`
  int mode; // BLACKONWHITE (AND), WHITEONBLACK (OR), COLORONCOLOR, HALFTONE (average)
  uint8_t code;
  Paint pattern;
};

// Draws the part of the job inside piece (target coordinates, within `drawn`).
void StretchPiece(const StretchJob& job, const RECT& piece);

} // namespace win32
