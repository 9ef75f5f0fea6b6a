/*
 * Scales a source rectangle onto a destination for StretchBlt. MapSpans is run once per axis to
 * fill a StretchJob's xs and ys, one span for each column and row of `drawn`. StretchPiece then
 * walks a clipped piece and finds each pixel's spans by its offset from drawn.left and drawn.top.
 * Combine merges the source pixels under those spans according to the mode, and ApplyRop mixes the
 * result with the pattern and the destination. An empty span, or a see-through pattern pixel,
 * leaves its destination pixel unchanged.
 */
#include "win32/gdi/stretch.h"

#include <algorithm>

#include "win32/gdi/raster.h"
#include "wingdi.h"

namespace win32 {
namespace {

uint32_t Combine(const StretchJob& job, const Span& sx, const Span& sy) {
  if (sx.end - sx.begin == 1 && sy.end - sy.begin == 1) return job.src->At(sx.begin, sy.begin);
  if (job.mode == HALFTONE) {
    uint32_t r = 0, g = 0, b = 0, n = 0;
    for (int y = sy.begin; y < sy.end; ++y)
      for (int x = sx.begin; x < sx.end; ++x) {
        const uint32_t p = job.src->At(x, y);
        r += (p >> 16) & 0xFF;
        g += (p >> 8) & 0xFF;
        b += p & 0xFF;
        ++n;
      }
    // n is never zero here, because StretchPiece skips empty spans before calling Combine.
    return ((r / n) << 16) | ((g / n) << 8) | (b / n);
  }
  // BLACKONWHITE ANDs the pixels together starting from white. Every other mode that reaches this
  // point ORs them together starting from black.
  const bool and_scans = job.mode == BLACKONWHITE;
  uint32_t acc = and_scans ? 0x00FFFFFF : 0;
  for (int y = sy.begin; y < sy.end; ++y)
    for (int x = sx.begin; x < sx.end; ++x)
      acc = and_scans ? acc & job.src->At(x, y) : acc | job.src->At(x, y);
  return acc;
}

} // namespace

std::vector<Span> MapSpans(int dst_len, int first, int last, int src_start, int src_len,
                           bool mirror, bool pick_one, int src_limit) {
  std::vector<Span> spans;
  spans.reserve(size_t(std::max(0, last - first)));
  const bool shrinking = src_len > dst_len;
  for (int i = first; i < last; ++i) {
    long long b, e;
    if (shrinking && !pick_one) {
      // Shrinking 5 source pixels onto 2 gives the spans [0,2) and [2,5).
      b = (long long)i * src_len / dst_len;
      e = (long long)(i + 1) * src_len / dst_len;
    } else {
      // Enlarging 2 onto 4: i = 1 gives 3*2/8 = 0, and i = 2 gives 5*2/8 = 1.
      b = ((2LL * i + 1) * src_len) / (2LL * dst_len); // the source pixel under the centre
      e = b + 1;
    }
    if (mirror) {
      // Mirroring reflects the span within src_len: [0,2) with src_len 5 becomes [3,5).
      const long long nb = src_len - e;
      e = src_len - b;
      b = nb;
    }
    // A span that falls wholly outside the buffer clamps to an empty span, such as [0,0), which
    // StretchPiece then skips.
    b = std::clamp<long long>(b + src_start, 0, src_limit);
    e = std::clamp<long long>(e + src_start, 0, src_limit);
    spans.push_back(Span{int(b), int(e)});
  }
  return spans;
}

void StretchPiece(const StretchJob& job, const RECT& piece) {
  for (int ty = piece.top; ty < piece.bottom; ++ty) {
    const Span& sy = job.ys[size_t(ty - job.drawn.top)];
    if (sy.begin >= sy.end) continue;
    uint32_t* row = job.dst->Row(ty);
    for (int tx = piece.left; tx < piece.right; ++tx) {
      const Span& sx = job.xs[size_t(tx - job.drawn.left)];
      if (sx.begin >= sx.end) continue;
      const uint32_t p = job.pattern.At(tx, ty);
      if (p & kSeeThrough) continue;
      row[tx] = ApplyRop(job.code, p, Combine(job, sx, sy), row[tx]);
    }
  }
}

} // namespace win32
