// The W calls: the same drawing as the A calls for the same characters, font fallback, and
// the cells of wide characters and combining marks.
#include <functional>
#include <string>
#include <vector>

#include "text_fixture.h"

namespace {

using gdi_test::InkBounds;
using gdi_test::MemoryCanvas;
using gdi_test::ScopedFont;

const COLORREF kPaper = RGB(255, 255, 255);

int WideWidth(HDC dc, const std::u16string& s) {
  SIZE size{};
  EXPECT_TRUE(GetTextExtentPoint32W(dc, s.data(), int(s.size()), &size));
  return size.cx;
}

// The pixels of what was drawn, cut to their own box: the same glyph drawn anywhere gives
// the same picture.
std::vector<COLORREF> Ink(const MemoryCanvas& c) {
  const RECT box = InkBounds(c, kPaper);
  std::vector<COLORREF> out;
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x)
      out.push_back(c.At(x, y));
  return out;
}

TEST(WideText, EveryCallDrawsTheSameAsItsAnsiTwin) {
  const std::string ansi = "Ab\t\xCF\xF0\xE8\xE2\xE5\xF2 &x \xB9"; // Cyrillic, a tab, the numero
  const std::u16string wide = u"Ab\t\u041F\u0440\u0438\u0432\u0435\u0442 &x \u2116";
  const int n = int(ansi.size());
  const INT dx[] = {9, 8, 7, 6, 5, 9, 8, 7, 6, 5, 9, 8, 7, 6, 5};
  const INT stops[] = {40};
  struct Pair {
    const char* what;
    std::function<void(HDC)> a, w;
  };
  const Pair pairs[] = {
      {"TextOut", [&](HDC dc) { TextOutA(dc, 3, 2, ansi.data(), n); },
       [&](HDC dc) { TextOutW(dc, 3, 2, wide.data(), n); }},
      {"ExtTextOut", [&](HDC dc) { ExtTextOutA(dc, 3, 2, 0, nullptr, ansi.data(), UINT(n), dx); },
       [&](HDC dc) { ExtTextOutW(dc, 3, 2, 0, nullptr, wide.data(), UINT(n), dx); }},
      {"TabbedTextOut", [&](HDC dc) { TabbedTextOutA(dc, 3, 2, ansi.data(), n, 1, stops, 3); },
       [&](HDC dc) { TabbedTextOutW(dc, 3, 2, wide.data(), n, 1, stops, 3); }},
      {"DrawText",
       [&](HDC dc) {
         RECT r{2, 1, 100, 60};
         DrawTextA(dc, ansi.data(), -1, &r, DT_WORDBREAK | DT_EXPANDTABS);
       },
       [&](HDC dc) {
         RECT r{2, 1, 100, 60};
         DrawTextW(dc, wide.data(), -1, &r, DT_WORDBREAK | DT_EXPANDTABS);
       }},
  };
  for (const Pair& p : pairs) {
    SCOPED_TRACE(p.what);
    MemoryCanvas a(200, 60), w(200, 60);
    ScopedFont fa(a.dc(), "Arial", -13), fw(w.dc(), "Arial", -13);
    p.a(a.dc());
    p.w(w.dc());
    EXPECT_NE(a.Count(kPaper), 200 * 60);
    EXPECT_EQ(a.Snapshot(), w.Snapshot());
  }
  MemoryCanvas c(8, 8);
  ScopedFont f(c.dc(), "Arial", -13);
  SIZE size{};
  GetTextExtentPoint32A(c.dc(), ansi.data(), n, &size);
  EXPECT_EQ(WideWidth(c.dc(), wide), size.cx);
  EXPECT_EQ(GetTabbedTextExtentW(c.dc(), wide.data(), n, 1, stops),
            GetTabbedTextExtentA(c.dc(), ansi.data(), n, 1, stops));
}

// A character none of the classic faces has comes from the CJK face that install-deps
// installs: the same picture as that face draws itself, not a box and not nothing.
TEST(WideText, ACharacterTheFontLacksIsDrawnFromAFaceThatHasIt) {
  const std::u16string sun = u"\u65E5";
  for (const char* face : {"Courier New", "Arial"}) {
    SCOPED_TRACE(face);
    MemoryCanvas fallback(60, 40), own(60, 40);
    ScopedFont f1(fallback.dc(), face, -16), f2(own.dc(), "WenQuanYi Micro Hei", -16);
    TextOutW(fallback.dc(), 10, 5, sun.data(), 1);
    TextOutW(own.dc(), 10, 5, sun.data(), 1);
    ASSERT_GT(Ink(own).size(), 60u);
    EXPECT_EQ(Ink(fallback), Ink(own));
    EXPECT_GT(WideWidth(fallback.dc(), sun), 8);
  }
}

TEST(WideText, OnAMonospaceFontAWideCharacterTakesTwoCellsAndAMarkNone) {
  MemoryCanvas c(200, 30);
  ScopedFont f(c.dc(), "Courier New", -13);
  const int cell = f.Metrics().tmAveCharWidth;
  struct Case {
    std::u16string text;
    int cells;
  };
  const Case cases[] = {
      {u"a\u65E5b", 4},           {u"\uFF21\uFF22", 4},          {u"e\u0301", 1},
      {u"e\u0301\u0323x", 2},     {u"\u4E2D\u6587\u0301", 4},    {u"\U0001F600", 2},
      {u"\u2588\u2500\u00BD", 3}, {u"G\u00FC\u00DFe \u2713", 6},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.text.begin(), k.text.end()));
    EXPECT_EQ(WideWidth(c.dc(), k.text), k.cells * cell);
  }
  // The letter after a wide one starts two cells on: drawn alone there it looks the same.
  MemoryCanvas run(100, 30), alone(100, 30);
  ScopedFont f1(run.dc(), "Courier New", -13), f2(alone.dc(), "Courier New", -13);
  TextOutW(run.dc(), 0, 0, u"\u65E5b", 2);
  TextOutW(alone.dc(), 0, 0, u"\u65E5", 1);
  TextOutW(alone.dc(), 2 * cell, 0, u"b", 1);
  EXPECT_EQ(run.Snapshot(), alone.Snapshot());
}

TEST(WideText, ACombiningMarkSitsOnTheLetterBeforeIt) {
  for (const char* face : {"Courier New", "Arial"}) {
    SCOPED_TRACE(face);
    MemoryCanvas bare(60, 30), marked(60, 30);
    ScopedFont f1(bare.dc(), face, -16), f2(marked.dc(), face, -16);
    TextOutW(bare.dc(), 10, 5, u"ex", 2);
    TextOutW(marked.dc(), 10, 5, u"e\u0301x", 3);
    EXPECT_EQ(WideWidth(marked.dc(), u"e\u0301x"), WideWidth(bare.dc(), u"ex"));
    EXPECT_NE(bare.Snapshot(), marked.Snapshot()) << "the accent is drawn";
    const RECT b = InkBounds(bare, kPaper), m = InkBounds(marked, kPaper);
    EXPECT_LT(m.top, b.top) << "above the letters";
    EXPECT_EQ(m.right, b.right) << "the x after it has not moved";
  }
}

TEST(WideText, ExtTextOutWidthsCountCodeUnits) {
  MemoryCanvas run(100, 30), alone(100, 30);
  ScopedFont f1(run.dc(), "Arial", -13), f2(alone.dc(), "Arial", -13);
  const std::u16string text = u"a\U0001D11Eb"; // a character beyond the first plane
  const INT dx[] = {10, 6, 6, 10};
  ExtTextOutW(run.dc(), 0, 0, 0, nullptr, text.data(), UINT(text.size()), dx);
  ExtTextOutW(alone.dc(), 0, 0, 0, nullptr, text.data(), 3, dx);
  ExtTextOutW(alone.dc(), 22, 0, 0, nullptr, u"b", 1, nullptr);
  EXPECT_EQ(run.Snapshot(), alone.Snapshot());
}

} // namespace
