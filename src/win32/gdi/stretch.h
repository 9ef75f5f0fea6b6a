// Scaling one rectangle of pixels onto another, as StretchBlt does.
#pragma once

#include <vector>

#include "win32/core/pixel_buffer.h"
#include "windef.h"

namespace win32 {

// Which source pixels feed each destination column (or row): [begin, end) in source
// coordinates, empty where the source rectangle runs outside the source buffer.
struct Span {
  int begin, end;
};

// dstLen destination pixels mapped onto srcLen source pixels starting at srcStart,
// reversed when mirror is set. Shrinking keeps every source pixel (for combining) unless
// pickOne asks for a single nearest pixel. Spans are clamped to [0, srcLimit).
std::vector<Span> MapSpans(int dstLen, int srcStart, int srcLen, bool mirror, bool pickOne,
                           int srcLimit);

struct StretchJob {
  const PixelBuffer* dst;
  const PixelBuffer* src;
  RECT dstRect; // the whole destination, target coordinates
  std::vector<Span> xs, ys;
  int mode; // BLACKONWHITE (AND), WHITEONBLACK (OR), COLORONCOLOR, HALFTONE (average)
  uint8_t code;
  uint32_t pattern;
};

// Draws the part of the job inside piece (target coordinates, within dstRect).
void StretchPiece(const StretchJob& job, const RECT& piece);

} // namespace win32
