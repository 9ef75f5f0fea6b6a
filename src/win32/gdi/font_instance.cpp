#include "win32/gdi/font_instance.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_MODULE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cerrno> // program_invocation_short_name
#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>

#include "win32/core/char_cells.h"
#include "win32/core/cp1251.h"
#include "win32/gdi/font_match.h"

namespace win32 {
namespace {

// One FreeType library for the process, with the classic TrueType interpreter: it hints
// both directions, which keeps small grey-scale text crisp.
FT_Library Library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) return FT_Library(nullptr);
    FT_UInt version = TT_INTERPRETER_VERSION_35;
    FT_Property_Set(l, "truetype", "interpreter-version", &version);
    return l;
  }();
  return lib;
}

// Letter weights of the classic average-width formula (per thousand, space included):
// the average a reader's text has, not the average over every glyph in the font.
constexpr std::pair<char, int> kAverageWeights[] = {
    {'a', 64}, {'b', 14}, {'c', 27}, {'d', 35}, {'e', 100}, {'f', 20},  {'g', 14},
    {'h', 42}, {'i', 63}, {'j', 3},  {'k', 6},  {'l', 35},  {'m', 20},  {'n', 56},
    {'o', 56}, {'p', 17}, {'q', 4},  {'r', 49}, {'s', 56},  {'t', 71},  {'u', 31},
    {'v', 10}, {'w', 18}, {'x', 3},  {'y', 18}, {'z', 2},   {' ', 166},
};

int CeilPx(double v) {
  return int(std::ceil(v - 1e-6));
}

// Control characters take no glyph from a fallback face.
bool IsControl(char32_t cp) {
  return cp < 0x20 || (cp >= 0x7F && cp < 0xA0);
}

} // namespace

struct FontInstance::Face {
  FT_Face ft = nullptr;
  bool embolden_synthetic = false;
  bool oblique_synthetic = false;
  bool aliased = false; // NONANTIALIASED_QUALITY: black and white glyphs
  FT_Int32 LoadFlags() const {
    return FT_LOAD_DEFAULT | (aliased ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL);
  }
  // The hinted advance of a glyph, without rasterising it; 0 when it cannot be loaded.
  int HintedAdvance(FT_UInt index) const {
    if (!ft || FT_Load_Glyph(ft, index, LoadFlags()) != 0) return 0;
    if (embolden_synthetic) FT_GlyphSlot_Embolden(ft->glyph);
    return int((ft->glyph->advance.x + 32) >> 6);
  }
  // Opens the chosen face with the logical font's synthetic styles; false when it cannot.
  bool Open(const FaceChoice& choice, const LOGFONTA& lf) {
    FT_Library lib = Library();
    if (!lib || choice.file.empty() ||
        FT_New_Face(lib, choice.file.c_str(), choice.index, &ft) != 0) {
      ft = nullptr;
      return false;
    }
    embolden_synthetic = lf.lfWeight >= FW_SEMIBOLD && !choice.bold;
    oblique_synthetic = lf.lfItalic && !choice.italic;
    aliased = lf.lfQuality == NONANTIALIASED_QUALITY;
    return true;
  }
  ~Face() {
    if (ft) FT_Done_Face(ft);
  }
};

FontInstance::~FontInstance() = default;

std::shared_ptr<FontInstance> FontInstance::Create(const LOGFONTA& lf) {
  std::shared_ptr<FontInstance> inst(new FontInstance());
  inst->face_ = std::make_unique<Face>();
  const FaceChoice choice = MatchFace(lf);
  inst->face_name_ = lf.lfFaceName[0] ? lf.lfFaceName : choice.family;
  inst->log_font_ = lf;
  if (!inst->face_->Open(choice, lf))
    std::fprintf(stderr, "%s: no usable font for \"%s\" (is fontconfig set up?)\n",
                 program_invocation_short_name, lf.lfFaceName);
  inst->ComputeMetrics(lf);
  return inst;
}

namespace {

// Negative heights give the em (character) height, positive ones the whole cell; a cell
// height is met from below, by the largest size whose rounded cell still fits.
int PixelsPerEm(LONG lf_height, double ascent, double descent, double units) {
  constexpr int kMaxPpem = 1000; // larger requests are clamped, not refused
  const long long cell = lf_height == 0 ? 16 : lf_height;
  const double wanted = cell < 0 ? double(-cell) : double(cell) * units / (ascent + descent);
  int ppem = int(std::clamp(std::round(wanted), 1.0, double(kMaxPpem)));
  auto cell_at = [&](int em) { return CeilPx(ascent * em / units) + CeilPx(descent * em / units); };
  while (cell > 0 && ppem > 1 && cell_at(ppem) > cell)
    --ppem;
  while (cell > 0 && ppem < kMaxPpem && cell_at(ppem + 1) <= cell)
    ++ppem;
  return ppem;
}

} // namespace

void FontInstance::ComputeMetrics(const LOGFONTA& lf) {
  FT_Face ft = face_->ft;
  const TT_OS2* os2 = ft ? static_cast<TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2)) : nullptr;
  const double units = ft ? ft->units_per_EM : 2048;
  double ascent = ft ? ft->ascender : 1854, descent = ft ? -ft->descender : 434;
  if (os2 && os2->usWinAscent + os2->usWinDescent > 0) {
    ascent = os2->usWinAscent;
    descent = os2->usWinDescent;
  }
  const int ppem = PixelsPerEm(lf.lfHeight, ascent, descent, units);
  ppem_ = ppem;
  if (ft) FT_Set_Pixel_Sizes(ft, 0, FT_UInt(ppem));
  const double scale = ppem / units;
  TEXTMETRICA& tm = metrics_;
  tm.tmAscent = CeilPx(ascent * scale);
  tm.tmDescent = CeilPx(descent * scale);
  tm.tmHeight = tm.tmAscent + tm.tmDescent;
  tm.tmInternalLeading = std::max(0, int(tm.tmHeight) - ppem);
  const auto* hhea =
      ft ? static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(ft, FT_SFNT_HHEA)) : nullptr;
  if (hhea) {
    const double gap = hhea->Line_Gap - ((ascent + descent) - (hhea->Ascender - hhea->Descender));
    tm.tmExternalLeading = std::max(0, int(std::lround(gap * scale)));
  }
  if (ft && ft->underline_thickness > 0) {
    line_thickness_ = std::max(1, int(std::lround(ft->underline_thickness * scale)));
    underline_offset_ = std::max(1, int(std::lround(-ft->underline_position * scale)));
  }
  strike_offset_ = os2 ? -std::max(1, int(std::lround(os2->yStrikeoutPosition * scale)))
                       : -std::max(1, int(tm.tmAscent) / 3);
  DescribeStyle(lf);
  ComputeWidths(lf);
}

void FontInstance::DescribeStyle(const LOGFONTA& lf) {
  TEXTMETRICA& tm = metrics_;
  tm.tmWeight = lf.lfWeight > 0 ? lf.lfWeight : FW_NORMAL;
  tm.tmItalic = lf.lfItalic ? 1 : 0;
  tm.tmUnderlined = lf.lfUnderline ? 1 : 0;
  tm.tmStruckOut = lf.lfStrikeOut ? 1 : 0;
  tm.tmDigitizedAspectX = tm.tmDigitizedAspectY = 96;
  tm.tmFirstChar = 0x20;
  tm.tmLastChar = 0xFF;
  tm.tmDefaultChar = '?';
  tm.tmBreakChar = ' ';
  tm.tmCharSet = RUSSIAN_CHARSET;
}

void FontInstance::ComputeWidths(const LOGFONTA& lf) {
  TEXTMETRICA& tm = metrics_;
  const bool mono = face_->ft && FT_IS_FIXED_WIDTH(face_->ft);
  // Every glyph of a monospace face advances alike.
  if (mono) cell_ = face_->HintedAdvance(FT_Get_Char_Index(face_->ft, '0'));
  int weighted = 0;
  for (auto [ch, w] : kAverageWeights)
    weighted += MainAdvance(char32_t(ch)) * w;
  tm.tmAveCharWidth = std::max(1, int(std::lround(weighted / 1000.0)));
  int widest = 0;
  for (int b = 0x20; b < 0x100; ++b)
    widest = std::max(widest, MainAdvance(Cp1251ToUnicode(static_cast<unsigned char>(b))));
  tm.tmMaxCharWidth = widest;
  BYTE family = lf.lfPitchAndFamily & 0xF0;
  if (family == FF_DONTCARE) family = mono ? FF_MODERN : FF_SWISS;
  // The pitch bit is set for proportional faces: its name says the opposite.
  tm.tmPitchAndFamily = BYTE(family | TMPF_TRUETYPE | TMPF_VECTOR | (mono ? 0 : TMPF_FIXED_PITCH));
}

// Advances of the main face come from hinted outlines without rasterising them, so that
// metrics stay cheap even for a very large font.
int FontInstance::MainAdvance(char32_t cp) const {
  if (!face_->ft) return std::max(1, int(metrics_.tmHeight / 2));
  if (cell_) return cell_ * CharCells(cp);
  return face_->HintedAdvance(FT_Get_Char_Index(face_->ft, cp));
}

int FontInstance::Advance(char32_t cp) {
  if (!Find(cp)) Store(cp);
  return Find(cp)->advance;
}

void FontInstance::Store(char32_t cp) {
  cp = Slot(cp);
  auto& page = pages_[cp >> 8];
  if (!page) page = std::make_unique<GlyphPage>();
  (*page)[cp & 0xFF] = Render(cp);
}

// A face that has the character: one of the fallbacks already open, or a new one.
FontInstance::Face* FontInstance::FallbackFor(char32_t cp, unsigned& index) {
  for (auto& f : fallbacks_)
    if ((index = FT_Get_Char_Index(f->ft, cp)) != 0) return f.get();
  const FaceChoice choice = MatchFallback(log_font_, cp);
  auto face = std::make_unique<Face>();
  if (!face->Open(choice, log_font_)) return nullptr;
  FT_Set_Pixel_Sizes(face->ft, 0, FT_UInt(ppem_));
  if ((index = FT_Get_Char_Index(face->ft, cp)) == 0) return nullptr;
  fallbacks_.push_back(std::move(face));
  return fallbacks_.back().get();
}

std::unique_ptr<Glyph> FontInstance::Render(char32_t cp) {
  auto g = std::make_unique<Glyph>();
  FT_Face main = face_->ft;
  const int cells = CharCells(cp);
  g->advance = cells == 0 ? 0 : MainAdvance(cp);
  if (!main) return g;
  Face* face = face_.get();
  FT_UInt index = FT_Get_Char_Index(main, cp);
  // Control characters and characters no face has draw nothing but keep their width.
  if (cp < 0x20) return g;
  if (index == 0) {
    if (IsControl(cp)) return g;
    unsigned found = 0;
    face = FallbackFor(cp, found);
    if (!face) return g;
    index = found;
  }
  const int own_advance = face->HintedAdvance(index);
  if (face != face_.get() && !cell_ && cells) g->advance = own_advance;
  if (FT_Load_Glyph(face->ft, index, face->LoadFlags()) != 0) return g;
  FT_GlyphSlot slot = face->ft->glyph;
  if (face->oblique_synthetic) FT_GlyphSlot_Oblique(slot);
  if (face->embolden_synthetic) FT_GlyphSlot_Embolden(slot);
  if (FT_Render_Glyph(slot, face->aliased ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0)
    return g;
  const FT_Bitmap& bm = slot->bitmap;
  g->width = int(bm.width);
  g->height = int(bm.rows);
  g->left = slot->bitmap_left;
  g->top = slot->bitmap_top;
  // A glyph of another width than its cells (a fallback's, a wide one) is centred in them.
  if (cell_ && cells && (face != face_.get() || cells > 1))
    g->left += (g->advance - own_advance) / 2;
  g->coverage.resize(size_t(g->width) * size_t(g->height));
  for (int y = 0; y < g->height; ++y)
    for (int x = 0; x < g->width; ++x) {
      const uint8_t* row = bm.buffer + y * bm.pitch;
      const bool mono = bm.pixel_mode == FT_PIXEL_MODE_MONO; // one bit per pixel
      g->coverage[size_t(y * g->width + x)] =
          mono ? ((row[x >> 3] >> (7 - (x & 7))) & 1 ? 255 : 0) : row[x];
    }
  return g;
}

std::shared_ptr<FontInstance> FontFor(const LOGFONTA& lf) {
  using Key = std::tuple<std::string, LONG, bool, bool, bool, bool, BYTE, bool>;
  static std::map<Key, std::shared_ptr<FontInstance>> cache;
  std::string face(lf.lfFaceName);
  std::transform(face.begin(), face.end(), face.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  const Key key{face,
                lf.lfHeight,
                lf.lfWeight >= FW_SEMIBOLD,
                lf.lfItalic != 0,
                lf.lfUnderline != 0,
                lf.lfStrikeOut != 0,
                lf.lfPitchAndFamily,
                lf.lfQuality == NONANTIALIASED_QUALITY};
  auto& slot = cache[key];
  if (!slot) slot = FontInstance::Create(lf);
  return slot;
}

} // namespace win32
