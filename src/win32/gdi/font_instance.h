// A logical font realised at one pixel size: metrics in the classic sense and the
// rendered (grey anti-aliased, hinted) glyph of every Windows-1251 byte, made on demand
// and kept, since controls draw the same few strings over and over.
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

  int Advance(unsigned char byte) const { return advances_[byte]; }
  // Renders whatever glyphs of the text are still missing, for PreparedGlyph to read.
  void Prepare(std::string_view text);
  const Glyph& PreparedGlyph(unsigned char byte) const { return *glyphs_[byte]; }

  static std::shared_ptr<FontInstance> Create(const LOGFONTA& lf);

private:
  FontInstance() = default;
  void ComputeMetrics(const LOGFONTA& lf);
  void DescribeStyle(const LOGFONTA& lf);
  void ComputeWidths(const LOGFONTA& lf);
  void ComputeAdvances();
  std::unique_ptr<Glyph> Render(unsigned char byte);

  struct Face;
  std::unique_ptr<Face> face_;
  TEXTMETRICA metrics_{};
  std::string face_name_;
  int underline_offset_ = 1, strike_offset_ = -3, line_thickness_ = 1;
  std::array<int, 256> advances_{}; // hinted, known before any glyph is drawn
  std::array<std::unique_ptr<Glyph>, 256> glyphs_;
};

// The cached instance for a logical font (same height, weight, style and face share one).
std::shared_ptr<FontInstance> FontFor(const LOGFONTA& lf);

} // namespace win32
