// DrawTextA and DrawTextW: lines, word wrapping, alignment in a rectangle and `&` prefixes,
// on code points.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "win32/core/cp1251.h"
#include "win32/core/utf16.h"
#include "win32/gdi/text_render.h"

using namespace win32;

namespace {

// The text with prefixes taken out; `underline` marks the character that followed a single
// `&`.
struct Stripped {
  std::u32string text;
  std::vector<bool> underline;
};

// With `keep` true the text is copied unchanged and nothing is marked; otherwise "a&&b&c" becomes
// "a&bc" with only the `c` (index 3) marked, and `underline` always holds one entry per kept
// character.
Stripped StripPrefixes(std::u32string_view in, bool keep) {
  Stripped s;
  for (size_t i = 0; i < in.size(); ++i) {
    bool mark = false;
    if (!keep && in[i] == '&') {
      if (i + 1 == in.size()) break; // a lone trailing `&` shows nothing
      ++i;
      mark = in[i] != '&'; // `&&` is one visible `&`
    }
    s.text += in[i];
    s.underline.push_back(mark);
  }
  return s;
}

struct Range {
  size_t begin, end;
};

class Wrapper {
public:
  // Tab stops fall every eight average character widths, e.g. 56 pixels for a font with
  // tmAveCharWidth 7.
  Wrapper(FontInstance& font, const std::u32string& text, bool expand_tabs)
      : font_(font), text_(text), expand_tabs_(expand_tabs) {
    tabs_.interval = 8 * font.Metrics().tmAveCharWidth;
    tabs_.space_width = font.Advance(' ');
  }

  // Returns the pen position after `c`, not its width, since a tab's advance depends on where it
  // starts; the glyph must already be prepared, which DrawCodePoints does for the text and for tab
  // and space.
  int Advance(int x, char32_t c) const {
    if (expand_tabs_ && c == '\t') return tabs_.Next(x);
    return x + font_.PreparedGlyph(c).advance;
  }

  int Width(Range r) const {
    int x = 0;
    for (size_t i = r.begin; i < r.end; ++i)
      x = Advance(x, text_[i]);
    return x;
  }

  // Tabbed layout measures tab stops from x = 0, the start of this line.
  TextLayout Layout(Range r) const {
    std::u32string_view part(text_.data() + r.begin, r.end - r.begin);
    return expand_tabs_ ? LayOutTabbed(font_, part, 0, tabs_) : LayOut(font_, part);
  }

  // Breaks [b, e) at spaces so lines fit `width`; a word longer than a line keeps its own.
  void Wrap(Range hard, int width, std::vector<Range>& out) const {
    size_t pos = hard.begin;
    // An empty hard line still yields one empty line, so blank lines take their height.
    if (pos == hard.end) out.push_back(hard);
    while (pos < hard.end) {
      int x = 0;
      size_t break_at = std::string::npos, i = pos;
      bool seen_word = false;
      for (; i < hard.end; ++i) {
        const char32_t c = text_[i];
        // A space counts as a break point only once a non-space has been seen on this line, so
        // leading spaces never end a line on their own.
        if (c == ' ' && seen_word) break_at = i;
        const int nx = Advance(x, c);
        // Only a non-space may overflow into a break, never the first character and never without
        // an earlier break point; so a word longer than the line stays whole on its own line.
        if (nx > width && c != ' ' && i > pos && break_at != std::string::npos) break;
        seen_word |= c != ' ';
        x = nx;
      }
      if (i == hard.end) {
        out.push_back(Range{pos, hard.end});
        break;
      }
      // Trailing spaces before the break are left off the line, and the next line starts past the
      // spaces that follow it.
      size_t end = break_at;
      while (end > pos && text_[end - 1] == ' ')
        --end;
      out.push_back(Range{pos, end});
      pos = break_at;
      while (pos < hard.end && text_[pos] == ' ')
        ++pos;
    }
  }

private:
  FontInstance& font_;
  const std::u32string& text_;
  bool expand_tabs_;
  TabStops tabs_;
};

// CR, LF and CRLF each end a line, and a final newline adds no empty line: "a\r\nb\n" gives [0,1)
// and [3,4). Empty text gives no lines at all.
std::vector<Range> HardLines(const std::u32string& text, bool single) {
  std::vector<Range> lines;
  if (text.empty()) return lines;
  if (single) return {Range{0, text.size()}};
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(Range{start, i});
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(Range{start, text.size()});
  return lines;
}

// The index is relative to the line start, and only the first marked character of the line counts;
// -1 means nothing to underline.
int UnderlinedIndex(const Stripped& s, Range r, bool hide) {
  if (hide) return -1;
  for (size_t i = r.begin; i < r.end; ++i)
    if (s.underline[i]) return int(i - r.begin);
  return -1;
}

int DrawCodePoints(DeviceContext* dc, std::u32string_view all, LPRECT lprc, UINT format) {
  FontInstance& font = DcFont(*dc);
  const TEXTMETRICA& tm = font.Metrics();
  const Stripped s = StripPrefixes(all, format & DT_NOPREFIX);
  font.Prepare(s.text);
  font.Prepare(U"\t ");

  const bool single = format & DT_SINGLELINE;
  const Wrapper wrapper(font, s.text, format & DT_EXPANDTABS);
  const RECT box{ClampCoord(lprc->left), ClampCoord(lprc->top), ClampCoord(lprc->right),
                 ClampCoord(lprc->bottom)};
  std::vector<Range> lines;
  for (Range hard : HardLines(s.text, single)) {
    if ((format & DT_WORDBREAK) && !single)
      wrapper.Wrap(hard, box.right - box.left, lines);
    else
      lines.push_back(hard);
  }
  const int line_height = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
  const int height = int(lines.size()) * line_height;

  // DT_CALCRECT only measures, from unshortened lines, moves right and bottom, and draws nothing.
  if (format & DT_CALCRECT) {
    int widest = 0;
    for (Range r : lines)
      widest = std::max(widest, wrapper.Width(r));
    lprc->right = lprc->left + widest;
    lprc->bottom = lprc->top + height;
    return height;
  }

  int y = box.top;
  // Example: a box from 0 to 30 with a line height of 14 puts the line at y = 8.
  if (single && (format & DT_VCENTER)) y = box.top + (box.bottom - box.top - line_height) / 2;
  if (single && (format & DT_BOTTOM)) y = box.bottom - line_height;
  RunOptions opt;
  opt.fill_cells = dc->state.bk_mode == OPAQUE;
  opt.clip = (format & DT_NOCLIP) ? nullptr : &box;
  for (Range r : lines) {
    std::u32string_view text(s.text.data() + r.begin, r.end - r.begin);
    TextLayout layout = wrapper.Layout(r);
    opt.underline_from = UnderlinedIndex(s, r, format & DT_HIDEPREFIX);
    std::u32string shortened;
    if ((format & DT_END_ELLIPSIS) && layout.width > box.right - box.left) {
      // Drop letters from the end until the rest and "..." fit.
      size_t keep = r.end - r.begin;
      const int dots = 3 * font.Advance('.');
      // Letters come off one at a time until the width of the kept part plus three dots fits; if
      // none fit, only "..." remains.
      while (keep > 0 &&
             wrapper.Width(Range{r.begin, r.begin + keep}) + dots > box.right - box.left)
        --keep;
      shortened = std::u32string(text.substr(0, keep)) + U"...";
      text = shortened;
      font.Prepare(shortened);
      layout = LayOut(font, shortened);
      // A marked character that was cut away is no longer underlined.
      if (opt.underline_from >= int(keep)) opt.underline_from = -1;
    }
    int x = box.left;
    if (format & DT_CENTER)
      x = box.left + (box.right - box.left - layout.width) / 2;
    else if (format & DT_RIGHT)
      x = box.right - layout.width;
    PaintRun(*dc, font, x, y, text, layout, opt);
    y += line_height;
  }
  // y is now past the single line, so a centred line at 8 with height 14 returns 22.
  if (single && (format & (DT_VCENTER | DT_BOTTOM))) return y - box.top;
  return height;
}

} // namespace

int WINAPI DrawTextA(HDC hdc, LPCSTR lpchText, int cchText, LPRECT lprc, UINT format) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc || !lprc || (!lpchText && cchText != 0)) return 0;
  // A negative count means the text runs to its terminating NUL.
  const size_t n = cchText < 0 ? std::strlen(lpchText) : size_t(cchText);
  return DrawCodePoints(dc, Cp1251ToU32(std::string_view(lpchText ? lpchText : "", n)), lprc,
                        format);
}

int WINAPI DrawTextW(HDC hdc, LPCWSTR lpchText, int cchText, LPRECT lprc, UINT format) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc || !lprc || (!lpchText && cchText != 0)) return 0;
  const size_t n = cchText < 0 ? std::char_traits<char16_t>::length(lpchText) : size_t(cchText);
  return DrawCodePoints(dc, Utf16ToU32(std::u16string_view(lpchText ? lpchText : u"", n)), lprc,
                        format);
}
