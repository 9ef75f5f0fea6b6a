/*
 * Checks text drawing through the GDI calls on an in-memory canvas: font metrics by face and
 * height, glyphs for ANSI bytes, antialiasing, background modes, ExtTextOut rectangles and
 * advances, tab stops, and DrawText wrapping, prefixes, alignment and ellipses. Each test builds a
 * MemoryCanvas, selects a font into its DC through ScopedFont, draws, then reads pixels back with
 * At, Count, Snapshot or InkBounds. Many checks compare two canvases pixel for pixel. One is drawn
 * with the call under test. The other is drawn with plain TextOut calls placed where the result
 * should land, so no expected picture is stored.
 */
#include <cstring>
#include <string>

#include "text_fixture.h"

namespace {

using gdi_test::InkBounds;
using gdi_test::MemoryCanvas;
using gdi_test::ScopedFont;

// The colour every canvas starts with. Any pixel that differs from it counts as drawn ink.
const COLORREF kPaper = RGB(255, 255, 255);

// Width in logical units of s in the font currently selected into dc, read from cx of
// GetTextExtentPoint32A. The size starts zeroed.
int TextWidth(HDC dc, const std::string& s) {
  SIZE size{};
  GetTextExtentPoint32A(dc, s.data(), int(s.size()), &size);
  return size.cx;
}

TEST(Fonts, CourierNewIsMonospacedWithConsistentMetrics) {
  MemoryCanvas c(8, 8);
  // A negative height asks for the character height, which is the cell minus its internal leading;
  // a positive height asks for the whole cell. The branch at the end checks each meaning: -12 must
  // give tmHeight - tmInternalLeading == 12, while 14 must give tmHeight == 14.
  for (LONG height : {-12, -13, -16, 14}) {
    ScopedFont f(c.dc(), "Courier New", height);
    const TEXTMETRICA tm = f.Metrics();
    SCOPED_TRACE(height);
    ASSERT_GT(tm.tmAveCharWidth, 0);
    // Every printable ASCII character from space (0x20) to 0x7E must advance exactly the average
    // width. ASSERT stops at the first mismatch and prints that character.
    for (int ch = 0x20; ch < 0x7F; ++ch)
      ASSERT_EQ(TextWidth(c.dc(), std::string(1, char(ch))), tm.tmAveCharWidth) << char(ch);
    // Five bytes drawn as one string must take exactly five cells, so characters above ASCII are
    // held to the same pitch.
    EXPECT_EQ(TextWidth(c.dc(), "\xC6\xE8\xE7\xED\xFC"), 5 * tm.tmAveCharWidth); // Cyrillic too
    EXPECT_EQ(tm.tmMaxCharWidth, tm.tmAveCharWidth);
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_EQ(tm.tmPitchAndFamily & TMPF_FIXED_PITCH, 0); // clear means fixed pitch
    if (height < 0) {
      EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, -height);
    } else {
      EXPECT_EQ(tm.tmHeight, height);
    }
  }
}

TEST(Fonts, ExtremeHeightsAreClampedNotFatal) {
  MemoryCanvas c(8, 8);
  // Both 32-bit extremes, zero and ±1. Each must still yield a font whose cell height is above 0
  // and below 4000, and text must still draw.
  for (LONG height : {LONG(INT32_MIN), LONG(INT32_MAX), LONG(0), LONG(-1), LONG(1)}) {
    ScopedFont f(c.dc(), "MS Sans Serif", height);
    const TEXTMETRICA tm = f.Metrics();
    EXPECT_GT(tm.tmHeight, 0) << height;
    EXPECT_LT(tm.tmHeight, 4000) << height;
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent) << height;
    EXPECT_TRUE(TextOutA(c.dc(), 0, 0, "Aj", 2)) << height;
  }
}

TEST(Fonts, DialogFontHasClassicProportions) {
  MemoryCanvas c(8, 8);
  // -11 requests an 11-pixel character height, and the cell must then be 13 or 14 pixels, which
  // means 2 or 3 pixels of internal leading.
  ScopedFont f(c.dc(), "MS Sans Serif", -11);
  const TEXTMETRICA tm = f.Metrics();
  EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 11);
  EXPECT_GE(tm.tmHeight, 13);
  EXPECT_LE(tm.tmHeight, 14);
  EXPECT_GE(tm.tmAveCharWidth, 4);
  EXPECT_LE(tm.tmAveCharWidth, 6);
  // Here the bit is set, meaning variable pitch; the narrow i against the wide W confirms it.
  EXPECT_NE(tm.tmPitchAndFamily & TMPF_FIXED_PITCH, 0);
  EXPECT_LT(TextWidth(c.dc(), "i"), TextWidth(c.dc(), "W"));
  // Bold is wider; stock GUI font is this same face and size.
  const int regular = TextWidth(c.dc(), "Hello");
  // Creating the bold ScopedFont on the same DC makes it the selected font, so the next TextWidth
  // measures bold.
  ScopedFont bold(c.dc(), "MS Sans Serif", -11, FW_BOLD);
  EXPECT_GT(TextWidth(c.dc(), "Hello"), regular);
  EXPECT_EQ(bold.Metrics().tmWeight, FW_BOLD);
  // The width comes back to the regular measurement only if the stock GUI font is this same face,
  // size and weight.
  SelectObject(c.dc(), GetStockObject(DEFAULT_GUI_FONT));
  EXPECT_EQ(TextWidth(c.dc(), "Hello"), regular);
}

TEST(Text, CyrillicBytesDrawGlyphs) {
  for (const char* face : {"MS Sans Serif", "Courier New"}) {
    MemoryCanvas c(40, 20);
    ScopedFont f(c.dc(), face, -12);
    TextOutA(c.dc(), 2, 2, "\xC6", 1); // Cyrillic capital Zhe
    // InkBounds is the box of pixels that differ from paper. Requiring more than 3 by 5 pixels
    // rules out a blank or a single dot.
    const RECT ink = InkBounds(c, kPaper);
    EXPECT_GT(ink.right - ink.left, 3) << face;
    EXPECT_GT(ink.bottom - ink.top, 5) << face;
  }
}

TEST(Text, GreyEdgesUnlessAntialiasingIsTurnedOff) {
  // DEFAULT_QUALITY must leave some pixels that are neither paper nor black, the blended edges.
  // NONANTIALIASED_QUALITY must draw only pure black on white, with the DC's text colour left
  // unchanged.
  for (BYTE quality : {BYTE(DEFAULT_QUALITY), BYTE(NONANTIALIASED_QUALITY)}) {
    MemoryCanvas c(60, 20);
    LOGFONTA lf{};
    lf.lfHeight = -12;
    lf.lfQuality = quality;
    std::strcpy(lf.lfFaceName, "MS Sans Serif");
    // The font is built by hand because lfQuality must be set. The loop therefore reselects the
    // previous object before DeleteObject, so the font is not deleted while selected.
    HFONT font = CreateFontIndirectA(&lf);
    HGDIOBJ old = SelectObject(c.dc(), font);
    TextOutA(c.dc(), 1, 1, "AVOW", 4);
    int grey = 0;
    for (COLORREF p : c.Snapshot())
      grey += p != kPaper && p != RGB(0, 0, 0);
    if (quality == NONANTIALIASED_QUALITY) {
      EXPECT_EQ(grey, 0);
      // At least 20 black pixels proves that something was drawn, so grey == 0 cannot pass on an
      // empty canvas.
      EXPECT_GT(c.Count(RGB(0, 0, 0)), 20);
    } else {
      EXPECT_GT(grey, 0);
    }
    SelectObject(c.dc(), old);
    DeleteObject(font);
  }
}

TEST(Text, OpaqueFillsTheCellsAndTransparentDoesNot) {
  // OPAQUE fills the text cells with the background colour before the glyphs go on; TRANSPARENT
  // leaves those pixels alone. Red text on a blue background keeps the two cases apart.
  for (int mode : {OPAQUE, TRANSPARENT}) {
    MemoryCanvas c(120, 30);
    ScopedFont f(c.dc(), "MS Sans Serif", -11);
    const TEXTMETRICA tm = f.Metrics();
    SetBkMode(c.dc(), mode);
    SetBkColor(c.dc(), RGB(0, 0, 255));
    SetTextColor(c.dc(), RGB(255, 0, 0));
    const std::string text = "Wq \xC4\xE0";
    TextOutA(c.dc(), 7, 5, text.data(), int(text.size()));
    // The expected cell starts at the drawing origin (7,5), is as wide as the string measures and
    // one font height tall. Nothing outside it may change in either mode.
    const RECT cell{7, 5, 7 + TextWidth(c.dc(), text), 5 + tm.tmHeight};
    int blue = 0, ink = 0;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 120; ++x) {
        const COLORREF p = c.At(x, y);
        const bool in_cell = x >= cell.left && x < cell.right && y >= cell.top && y < cell.bottom;
        if (!in_cell) {
          ASSERT_EQ(p, kPaper) << x << "," << y;
        }
        blue += p == RGB(0, 0, 255);
        if (p != kPaper && p != RGB(0, 0, 255)) { // ink
          ++ink;
          // Ink is red blended with whatever lay under it. On blue the green channel stays 0, e.g.
          // a half blend gives (128,0,128). On white paper green equals blue, e.g. (255,128,128).
          EXPECT_EQ(GetGValue(p), mode == OPAQUE ? 0 : GetBValue(p)); // blends toward red
        }
      }
    EXPECT_GT(ink, 20);
    if (mode == OPAQUE) {
      // With the cell filled, each of its pixels is either blue or ink, so the two counts sum to
      // the cell area; a 40 by 13 cell gives 520.
      EXPECT_EQ(blue + ink, (cell.right - cell.left) * (cell.bottom - cell.top));
    } else {
      EXPECT_EQ(blue, 0);
    }
  }
}

TEST(Text, ExtTextOutOpaqueRectangleAndClipping) {
  MemoryCanvas c(80, 30);
  ScopedFont f(c.dc(), "MS Sans Serif", -11);
  SetBkColor(c.dc(), RGB(0, 128, 0));
  SetBkMode(c.dc(), TRANSPARENT);
  RECT r{10, 4, 30, 20};
  // ETO_OPAQUE fills r with the background colour even though the mode is TRANSPARENT. ETO_CLIPPED
  // keeps any part of the string that runs past r from being drawn.
  ExtTextOutA(c.dc(), 12, 5, ETO_OPAQUE | ETO_CLIPPED, &r, "WWWWWWWW", 8, nullptr);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 80; ++x) {
      const bool in = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
      if (!in) {
        ASSERT_EQ(c.At(x, y), kPaper) << x << "," << y;
      }
    }
  // r's top-left corner lies above and to the left of the text origin (12,5), so it holds only the
  // fill colour.
  EXPECT_EQ(c.At(10, 4), RGB(0, 128, 0));
  // r is 20 by 16, so 320 green pixels would mean the fill with no text on it.
  EXPECT_NE(c.Count(RGB(0, 128, 0)), 20 * 16); // text drawn over it
  // Explicit advances place every glyph where asked.
  MemoryCanvas a(80, 20), b(80, 20);
  ScopedFont fa(a.dc(), "MS Sans Serif", -11), fb(b.dc(), "MS Sans Serif", -11);
  // Each glyph advances 20 units, so the second i must land at x=20, exactly where the separate
  // TextOut on b puts it.
  const INT dx[] = {20, 20};
  ExtTextOutA(a.dc(), 0, 0, 0, nullptr, "ii", 2, dx);
  TextOutA(b.dc(), 0, 0, "i", 1);
  TextOutA(b.dc(), 20, 0, "i", 1);
  EXPECT_EQ(a.Snapshot(), b.Snapshot());
}

TEST(Text, TabbedTextOutStopsEveryEightAverageWidthsFromLogicalZero) {
  MemoryCanvas probe(8, 8);
  ScopedFont pf(probe.dc(), "Courier New", -12);
  const int ave = pf.Metrics().tmAveCharWidth;
  // With no stop array, tabs fall every eight average widths, counted in logical units from the
  // tab origin.
  const int tab = 8 * ave;
  // Each case gives a viewport shift, a start x, the text before the tab, a tab origin and the
  // logical x where W must start. In the scrolled case x is 10 cells, past the stop at 8, so W
  // goes to 16 cells = 2*tab; the viewport's -5-cell shift does not move the stops. Eight letters
  // end exactly on a stop, so the tab moves on to the next one.
  struct Case {
    const char* name;
    int viewport_x, x;
    std::string before; // text ahead of the tab
    int origin;
    int want_x; // logical x where the character after the tab starts
  } cases[] = {
      {"at zero", 0, 0, "", 0, tab},
      {"short word", 0, 0, "abc", 0, tab},
      {"exactly on a stop", 0, 0, "abcdefgh", 0, 2 * tab},
      {"started mid-cell", 0, 3 * ave, "", 0, tab},
      {"scrolled viewport", -5 * ave, 10 * ave, "", 0, 2 * tab},
      {"tab origin", 0, 0, "", 5, 5 + tab},
      {"two tabs", 0, 0, "\t", 0, 2 * tab},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    MemoryCanvas a(300, 20), b(300, 20);
    ScopedFont fa(a.dc(), "Courier New", -12), fb(b.dc(), "Courier New", -12);
    for (HDC dc : {a.dc(), b.dc()}) {
      SetViewportOrgEx(dc, k.viewport_x, 0, nullptr);
      SetBkMode(dc, TRANSPARENT);
    }
    // Canvas a draws the whole string in one call. Canvas b draws the text before the tab and then
    // W at its expected x.
    const std::string text = k.before + "\tW";
    const LONG r =
        TabbedTextOutA(a.dc(), k.x, 2, text.data(), int(text.size()), 0, nullptr, k.origin);
    // A leading tab has no glyph, so b draws nothing for it. That case checks that a second tab
    // continues from the first stop to 2*tab.
    const std::string plain = k.before == "\t" ? "" : k.before;
    TextOutA(b.dc(), k.x, 2, plain.data(), int(plain.size()));
    TextOutA(b.dc(), k.want_x, 2, "W", 1);
    EXPECT_EQ(a.Snapshot(), b.Snapshot());
    // The low word holds the width from x to the end of W, and the high word holds the height. In
    // the case at zero with nothing before, that is tab + ave - 0 = 9 cells.
    EXPECT_EQ(LOWORD(r), k.want_x + ave - k.x);
    EXPECT_EQ(HIWORD(r), pf.Metrics().tmHeight);
  }
  // The extent counts from x = 0 of the string; the width is in the low word.
  const DWORD ext = GetTabbedTextExtentA(probe.dc(), "ab\tc", 4, 0, nullptr);
  // ab ends at 2 cells, the tab jumps to the stop at 8 cells, then c adds one cell.
  EXPECT_EQ(LOWORD(ext), tab + ave);
  const INT stops[] = {30, 70};
  // With explicit stops at 30 and 70, the two tabs land on each stop in turn, then c adds its
  // width.
  EXPECT_EQ(LOWORD(GetTabbedTextExtentA(probe.dc(), "\t\tc", 3, 2, stops)), 70 + ave);
  const INT every[] = {20};
  // A single entry means a stop every 20 units. a ends before 20, the first tab lands on 20, the
  // second on 40, then c follows.
  EXPECT_EQ(LOWORD(GetTabbedTextExtentA(probe.dc(), "a\t\tc", 4, 1, every)), 40 + ave);
}

TEST(Text, TabbedTextOutOpaqueFillsTheTabGap) {
  MemoryCanvas c(200, 20);
  ScopedFont f(c.dc(), "Courier New", -12);
  SetBkColor(c.dc(), RGB(0, 0, 0));
  // SetBkMode is left at its default, OPAQUE, so the black fill covers the whole run including the
  // tab gap. The ink box then spans exactly the returned width and height.
  const LONG r = TabbedTextOutA(c.dc(), 0, 0, "a\tb", 3, 0, nullptr, 0);
  const RECT ink = InkBounds(c, kPaper);
  EXPECT_EQ(ink.left, 0);
  EXPECT_EQ(ink.right, LOWORD(r));
  EXPECT_EQ(ink.bottom, HIWORD(r));
}

TEST(DrawText, WordBreakWrapsAtSpacesWithinTheWidth) {
  MemoryCanvas c(200, 200);
  ScopedFont f(c.dc(), "MS Sans Serif", -11);
  const int line_height = f.Metrics().tmHeight;
  const char* text = "one two three four five six seven eight nine ten";
  RECT calc{0, 0, 60, 0};
  // DT_CALCRECT only measures. It returns the wrapped height and sets calc.bottom to it, keeping
  // calc.right within the given width.
  const int h = DrawTextA(c.dc(), text, -1, &calc, DT_WORDBREAK | DT_CALCRECT);
  EXPECT_EQ(h, calc.bottom);
  // The height is a whole number of lines, and ten words in 60 pixels need at least four.
  EXPECT_EQ(h % line_height, 0);
  EXPECT_GE(h / line_height, 4);
  EXPECT_LE(calc.right, 60);
  EXPECT_EQ(c.Count(kPaper), 200 * 200) << "DT_CALCRECT draws nothing";
  // Drawing fills exactly as many lines as it measured, and stays within the width.
  RECT box{0, 0, 60, 200};
  // Drawing at the same width must report the same height. The last row of ink must fall inside
  // the last measured line, between h - line_height and h.
  EXPECT_EQ(DrawTextA(c.dc(), text, -1, &box, DT_WORDBREAK), h);
  const RECT ink = InkBounds(c, kPaper);
  EXPECT_LE(ink.right, 60);
  EXPECT_GT(ink.bottom, h - line_height);
  EXPECT_LE(ink.bottom, h);
  // Hard line breaks count too; a word longer than the width keeps its own line.
  RECT two{0, 0, 500, 0};
  // CR LF and a bare LF each end a line, giving three lines.
  EXPECT_EQ(DrawTextA(c.dc(), "a\r\nb\nc", -1, &two, DT_CALCRECT), 3 * line_height);
  RECT narrow{0, 0, 5, 0};
  // A word wider than 5 pixels is not split. Each word takes its own line, and calc.right grows
  // past 5 to fit it.
  EXPECT_EQ(DrawTextA(c.dc(), "unbreakable word", -1, &narrow, DT_WORDBREAK | DT_CALCRECT),
            2 * line_height);
  EXPECT_GT(narrow.right, 5);
}

TEST(DrawText, PrefixUnderlinesTheNextLetterAndDoubleAmpersandShowsOne) {
  MemoryCanvas a(100, 20), b(100, 20);
  ScopedFont fa(a.dc(), "MS Sans Serif", -11), fb(b.dc(), "MS Sans Serif", -11);
  RECT r{0, 0, 100, 20};
  // Without DT_NOPREFIX the & is not drawn and the F after it is underlined, so the two pictures
  // differ only in that underline.
  DrawTextA(a.dc(), "&File", -1, &r, DT_LEFT);
  DrawTextA(b.dc(), "File", -1, &r, DT_LEFT);
  // Only the underline under "F" differs: one horizontal run below the baseline.
  const int f_width = TextWidth(b.dc(), "F");
  int differing = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 100; ++x)
      if (a.At(x, y) != b.At(x, y)) {
        ++differing;
        // Each differing pixel must lie under the F and below the ascent, which places it on the
        // underline.
        EXPECT_LT(x, f_width);
        EXPECT_GT(y, fa.Metrics().tmAscent - 1);
      }
  // The underline spans about the F's width, allowing one pixel less.
  EXPECT_GE(differing, f_width - 1);

  MemoryCanvas c(100, 20), d(100, 20);
  ScopedFont fc(c.dc(), "MS Sans Serif", -11), fd(d.dc(), "MS Sans Serif", -11);
  // && draws as one literal ampersand, so it must match A&B drawn with prefixes off.
  DrawTextA(c.dc(), "A&&B", -1, &r, DT_LEFT);
  DrawTextA(d.dc(), "A&B", -1, &r, DT_NOPREFIX);
  EXPECT_EQ(c.Snapshot(), d.Snapshot());
  RECT calc{0, 0, 100, 0};
  // With DT_NOPREFIX the & counts toward the width, so the measured right edge equals the full
  // string's extent.
  DrawTextA(d.dc(), "A&B", -1, &calc, DT_CALCRECT | DT_NOPREFIX);
  EXPECT_EQ(calc.right, TextWidth(d.dc(), "A&B"));
}

TEST(DrawText, AlignmentInTheRectangle) {
  struct Case {
    UINT format;
    int want_left, want_top; // of the text cell
  };
  MemoryCanvas probe(8, 8);
  ScopedFont pf(probe.dc(), "Courier New", -12);
  const int w = TextWidth(probe.dc(), "XX"), h = pf.Metrics().tmHeight;
  // r spans x 10..90 and y 5..45, which is 80 by 40. Right alignment puts the cell's left at 90 -
  // w. Centring uses integer division, so 5 + (40 - h)/2 rounds down.
  const Case cases[] = {
      {DT_LEFT | DT_SINGLELINE, 10, 5},
      {DT_RIGHT | DT_SINGLELINE, 90 - w, 5},
      {DT_CENTER | DT_SINGLELINE | DT_VCENTER, 10 + (80 - w) / 2, 5 + (40 - h) / 2},
      {DT_SINGLELINE | DT_BOTTOM, 10, 45 - h},
  };
  for (const Case& k : cases) {
    MemoryCanvas c(100, 50);
    ScopedFont f(c.dc(), "Courier New", -12);
    SetBkColor(c.dc(), RGB(0, 0, 0)); // opaque cells show where the text went
    RECT r{10, 5, 90, 45};
    DrawTextA(c.dc(), "XX", 2, &r, k.format);
    const RECT ink = InkBounds(c, kPaper);
    EXPECT_EQ(ink.left, k.want_left) << k.format;
    EXPECT_EQ(ink.top, k.want_top) << k.format;
    // The ink width equals the measured width of XX, so the opaque fill covers only the text cell
    // and not the whole rectangle.
    EXPECT_EQ(ink.right - ink.left, w);
  }
}

TEST(DrawText, EndEllipsisShortensWhatDoesNotFit) {
  MemoryCanvas a(120, 20), b(120, 20);
  ScopedFont fa(a.dc(), "Courier New", -12), fb(b.dc(), "Courier New", -12);
  const int ave = fa.Metrics().tmAveCharWidth;
  for (const char* text : {"abcdefghij", "abcdefg"}) {
    // Both canvases are reused on each pass, so they are cleared first.
    a.Fill(kPaper);
    b.Fill(kPaper);
    RECT r{0, 0, 7 * ave, 20}; // room for seven cells
    DrawTextA(a.dc(), text, -1, &r, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOCLIP);
    // Ten letters do not fit in seven cells, so DrawText shows four letters plus three dots to
    // fill the seven cells. Seven letters fit exactly and are drawn unchanged.
    const std::string want = std::strlen(text) > 7 ? "abcd..." : text;
    TextOutA(b.dc(), 0, 0, want.data(), int(want.size()));
    EXPECT_EQ(a.Snapshot(), b.Snapshot()) << text;
  }
}

} // namespace
