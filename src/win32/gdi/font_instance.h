// A logical font realised at one pixel size: metrics in the classic sense and the
// rendered (grey anti-aliased, hinted) glyph of every character, made on demand and kept,
// since controls draw the same few strings over and over. A character the face lacks is
// drawn from a fallback face that has it (fontconfig finds it), at the same pixel size and
// baseline; in a monospace face every character takes its cells (char_cells.h), a
// fallback glyph centred in them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "wingdi.h"

namespace win32 {

struct Glyph {
  int width = 0, height = 0; // of the coverage bitmap
  int left = 0, top = 0;     // bitmap origin from the pen position; top is above the baseline
  int advance = 0;
  std::vector<uint8_t> coverage; // width * height, 0..255
};

class FontInstance {
public:
  ~FontInstance();
  const TEXTMETRICA& Metrics() const { return metrics_; }
  const std::string& FaceName() const { return face_name_; }
  bool Underline() const { return metrics_.tmUnderlined != 0; }
  bool StrikeOut() const { return metrics_.tmStruckOut != 0; }
  // Lines relative to the baseline, in pixels (positive = down).
  int UnderlineOffset() const { return underline_offset_; }
  int StrikeOutOffset() const { return strike_offset_; }
  int LineThickness() const { return line_thickness_; }

  int Advance(char32_t cp);
  // Renders whatever glyphs of the text are still missing, for PreparedGlyph to read.
  void Prepare(std::u32string_view text) {
    for (char32_t cp : text)
      if (!Find(cp)) Store(cp);
  }
  const Glyph& PreparedGlyph(char32_t cp) const { return *Find(cp); }
  // The glyph of a character, rendered first if it is not yet.
  const Glyph& GlyphOf(char32_t cp) {
    if (const Glyph* g = Find(cp)) return *g;
    Store(cp);
    return *Find(cp);
  }

  static std::shared_ptr<FontInstance> Create(const LOGFONTA& lf);

private:
  FontInstance() = default;
  void ComputeMetrics(const LOGFONTA& lf);
  void DescribeStyle(const LOGFONTA& lf);
  void ComputeWidths(const LOGFONTA& lf);
  struct Face;
  int MainAdvance(char32_t cp) const;
  Face* FallbackFor(char32_t cp, unsigned& index);
  std::unique_ptr<Glyph> Render(char32_t cp);

  using GlyphPage = std::array<std::unique_ptr<Glyph>, 256>;
  static char32_t Slot(char32_t cp) { return cp > 0x10FFFF ? 0xFFFD : cp; }
  const Glyph* Find(char32_t cp) const {
    cp = Slot(cp);
    const GlyphPage* page = pages_[cp >> 8].get();
    return page ? (*page)[cp & 0xFF].get() : nullptr;
  }
  void Store(char32_t cp);

  LOGFONTA log_font_{};
  int ppem_ = 0;
  int cell_ = 0; // the advance of every character of a monospace face, 0 for proportional
  std::unique_ptr<Face> face_;
  std::vector<std::unique_ptr<Face>> fallbacks_;
  TEXTMETRICA metrics_{};
  std::string face_name_;
  int underline_offset_ = 1, strike_offset_ = -3, line_thickness_ = 1;
  std::vector<std::unique_ptr<GlyphPage>> pages_ = std::vector<std::unique_ptr<GlyphPage>>(0x1100);
};

// The cached instance for a logical font (same height, weight, style and face share one).
std::shared_ptr<FontInstance> FontFor(const LOGFONTA& lf);

} // namespace win32
