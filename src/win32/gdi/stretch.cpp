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
    return ((r / n) << 16) | ((g / n) << 8) | (b / n);
  }
  const bool andScans = job.mode == BLACKONWHITE;
  uint32_t acc = andScans ? 0x00FFFFFF : 0;
  for (int y = sy.begin; y < sy.end; ++y)
    for (int x = sx.begin; x < sx.end; ++x)
      acc = andScans ? acc & job.src->At(x, y) : acc | job.src->At(x, y);
  return acc;
}

} // namespace

std::vector<Span> MapSpans(int dstLen, int srcStart, int srcLen, bool mirror, bool pickOne,
                           int srcLimit) {
  std::vector<Span> spans(static_cast<size_t>(dstLen));
  const bool shrinking = srcLen > dstLen;
  for (int i = 0; i < dstLen; ++i) {
    long long b, e;
    if (shrinking && !pickOne) {
      b = (long long)i * srcLen / dstLen;
      e = (long long)(i + 1) * srcLen / dstLen;
    } else {
      b = ((2LL * i + 1) * srcLen) / (2LL * dstLen); // the source pixel under the centre
      e = b + 1;
    }
    if (mirror) {
      const long long nb = srcLen - e;
      e = srcLen - b;
      b = nb;
    }
    b = std::clamp<long long>(b + srcStart, 0, srcLimit);
    e = std::clamp<long long>(e + srcStart, 0, srcLimit);
    spans[size_t(i)] = Span{int(b), int(e)};
  }
  return spans;
}

void StretchPiece(const StretchJob& job, const RECT& piece) {
  for (int ty = piece.top; ty < piece.bottom; ++ty) {
    const Span& sy = job.ys[size_t(ty - job.dstRect.top)];
    if (sy.begin >= sy.end) continue;
    uint32_t* row = job.dst->Row(ty);
    for (int tx = piece.left; tx < piece.right; ++tx) {
      const Span& sx = job.xs[size_t(tx - job.dstRect.left)];
      if (sx.begin >= sx.end) continue;
      const uint32_t s = Combine(job, sx, sy);
      row[tx] = ApplyRop(job.code, job.pattern, s, row[tx]);
    }
  }
}

} // namespace win32
