/*
 * Lays out a run of code points as pen positions and glyph pointers, then paints that layout into
 * the DC's pixel target. LayOut or LayOutTabbed builds a TextLayout. PaintRun then optionally
 * fills the character cells with the background colour, blends each glyph's coverage in the text
 * colour through the DC's clip and an optional clip rectangle, and draws the underline and
 * strike-out bars. PaintRun takes glyphs from the layout but metrics and bar offsets from the font
 * it is given, so both should be the same font.
 */
#include "win32/gdi/text_render.h"

#include <algorithm>

#include "win32/gdi/raster.h"

namespace win32 {
namespace {

// dst + (src - dst) * a / 255 per channel, rounded; red and blue share one multiply.
uint32_t Blend(uint32_t dst, uint32_t src, unsigned a) {
  // Full coverage copies the source. Callers skip zero coverage, so the arithmetic below runs only
  // for partial coverage.
  if (a == 255) return src;
  const unsigned na = 255 - a;
  // Red and blue sit 16 bits apart, and each product is at most 65025, so the two channels never
  // overlap. For example, src 255, dst 0, a 128 gives 32640 plus the rounding 128, which is 32768.
  // The next line turns that into (32768 + 128) >> 8 = 128, a rounded division by 255.
  uint32_t rb = (src & 0xFF00FF) * a + (dst & 0xFF00FF) * na + 0x800080;
  rb = ((rb + ((rb >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
  uint32_t g = (src & 0xFF00) * a + (dst & 0xFF00) * na + 0x8000;
  g = ((g + ((g >> 8) & 0xFF00)) >> 8) & 0xFF00;
  return rb | g;
}

void BlendGlyph(const DeviceContext& dc, const Glyph& g, int gx, int gy, const RECT& limit,
                uint32_t color) {
  // The glyph box in target coordinates, cut to the limit. An empty box returns before any clip
  // walk.
  const RECT box = RectIntersect(RECT{gx, gy, gx + g.width, gy + g.height}, limit);
  if (RectEmpty(box)) return;
  ForEachClipped(dc, box, [&](const RECT& r) {
    for (int y = r.top; y < r.bottom; ++y) {
      // Shifted back by gx so that cov[x] takes the target x directly. With gx 10, x 12 reads
      // glyph column 2 of glyph row y - gy.
      const uint8_t* cov = g.coverage.data() + size_t(y - gy) * size_t(g.width) - gx;
      uint32_t* row = dc.Target().Row(y);
      for (int x = r.left; x < r.right; ++x)
        if (cov[x]) row[x] = Blend(row[x], color, cov[x]);
    }
  });
}

RECT Limit(const DeviceContext& dc, const RECT* clip) {
  // With no clip, the limit is a huge rectangle: a quarter of the int range on each side, which
  // leaves headroom for arithmetic on its edges.
  if (!clip) return RECT{INT32_MIN / 4, INT32_MIN / 4, INT32_MAX / 4, INT32_MAX / 4};
  // The clip is logical, like the run's coordinates, so it is ordered and mapped to target space
  // before it limits glyph boxes.
  return dc.ToTarget(OrderedRect(clip->left, clip->top, clip->right, clip->bottom));
}

void FillLine(DeviceContext& dc, RECT target, const RECT& limit, uint32_t color) {
  target = RectIntersect(target, limit);
  ForEachClipped(dc, target, [&](const RECT& r) { FillPixels(dc.Target(), r, color); });
}

} // namespace

FontInstance& DcFont(DeviceContext& dc) {
  FontObject& f = *dc.state.font;
  // The instance is realised on first use and cached on the font object, so later calls reuse it.
  if (!f.instance) f.instance = FontFor(f.log_font);
  return *f.instance;
}

int TabStops::Next(int x) const {
  long long step = interval;
  // A single positive position acts as the repeat interval in place of `interval`.
  if (positions && count == 1 && positions[0] > 0) step = positions[0];
  // Several positions are stops counted from origin. The first one in array order that lies right
  // of x wins.
  if (positions && count > 1) {
    for (int i = 0; i < count; ++i)
      if ((long long)origin + positions[i] > x) return ClampCoord((long long)origin + positions[i]);
    return ClampCoord((long long)x + space_width); // past the last stop a tab is one space wide
  }
  // With no usable step, a tab is one space wide.
  if (step <= 0) return ClampCoord((long long)x + space_width);
  const long long rel = (long long)x - origin;
  // Stops lie at origin + k * step for k >= 1; the origin itself starts the text.
  const long long k = rel >= 0 ? rel / step + 1 : 1;
  return ClampCoord(origin + k * step);
}

TextLayout LayOut(FontInstance& font, std::u32string_view text, const INT* dx) {
  TextLayout l;
  l.pen.resize(text.size());
  l.glyphs.resize(text.size());
  int x = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    l.pen[i] = x;
    l.glyphs[i] = &font.GlyphOf(text[i]);
    // When given, dx needs one entry per character and replaces every glyph advance.
    x += dx ? dx[i] : l.glyphs[i]->advance;
  }
  l.width = x;
  return l;
}

TextLayout LayOutTabbed(FontInstance& font, std::u32string_view text, int start_x,
                        const TabStops& tabs) {
  TextLayout l;
  l.pen.resize(text.size());
  l.glyphs.resize(text.size());
  int x = start_x;
  for (size_t i = 0; i < text.size(); ++i) {
    // The pen is stored relative to the run, but tabs are resolved on the absolute x, so the stops
    // stay fixed to the tab origin wherever the run starts.
    l.pen[i] = x - start_x;
    l.glyphs[i] = &font.GlyphOf(text[i]);
    // A tab still gets a glyph slot so the indices match the text. Its advance is replaced by the
    // jump to the next stop, and PaintRun does not draw it.
    if (text[i] == '\t')
      x = tabs.Next(x);
    else
      x += l.glyphs[i]->advance;
  }
  l.width = x - start_x;
  return l;
}

void FillBackground(DeviceContext& dc, RECT r, const RECT* clip) {
  if (clip) r = RectIntersect(r, OrderedRect(clip->left, clip->top, clip->right, clip->bottom));
  const uint32_t bk = ColorToPixel(dc.state.bk_color);
  ForEachClipped(dc, dc.ToTarget(r), [&](const RECT& p) { FillPixels(dc.Target(), p, bk); });
}

void PaintRun(DeviceContext& dc, FontInstance& font, int x, int top, std::u32string_view text,
              const TextLayout& layout, const RunOptions& options) {
  const TEXTMETRICA& tm = font.Metrics();
  x = ClampCoord(x);
  top = ClampCoord(top);
  // The cells span the layout width and tmHeight down from top. They are filled before the glyphs,
  // so the glyphs blend over the background.
  if (options.fill_cells)
    FillBackground(dc, RECT{x, top, x + layout.width, top + tm.tmHeight}, options.clip);
  const RECT limit = Limit(dc, options.clip);
  const uint32_t color = ColorToPixel(dc.state.text_color);
  // Glyph offsets and bar offsets are measured from the baseline, so one target origin at the
  // ascent serves both.
  const POINT origin = dc.ToTarget(x, top + tm.tmAscent); // the baseline's start
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == U'\t') continue;
    const Glyph& g = *layout.glyphs[i];
    // g.top is the glyph's height above the baseline, hence it is subtracted.
    BlendGlyph(dc, g, origin.x + layout.pen[i] + g.left, origin.y - g.top, limit, color);
  }
  const int t = font.LineThickness();
  // Each bar is LineThickness pixels tall at an offset from the baseline, and it is clipped by the
  // same limit as the glyphs.
  auto line = [&](int from, int to, int offset) {
    const int y = origin.y + offset;
    FillLine(dc, RECT{origin.x + from, y, origin.x + to, y + t}, limit, color);
  };
  if (font.Underline()) line(0, layout.width, font.UnderlineOffset());
  if (font.StrikeOut()) line(0, layout.width, font.StrikeOutOffset());
  // An index of -1 or one past the text draws no single-character underline.
  if (options.underline_from >= 0 && size_t(options.underline_from) < text.size()) {
    const size_t i = size_t(options.underline_from);
    // The bar runs from this character's pen to the next one's, or to the run's width for the last
    // character.
    const int end = i + 1 < text.size() ? layout.pen[i + 1] : layout.width;
    line(layout.pen[i], end, font.UnderlineOffset());
  }
}

} // namespace win32
