// The viewer in other code pages: a row drawn from a line of UTF-8 or of a single-byte code
// page is, cell by cell, the same as its characters drawn alone with TextOutW at their
// cells; and the characters, bytes and cells of a line that positions count by.
#include <gtest/gtest.h>

#include "vcl/clipbrd.h"
#include "viewer/ansiview_chars.h"
#include "viewer_paint_fixture.h"

namespace {

using ViewerCodePage = ViewerPaint;

struct CharsCase {
  UINT codePage;
  std::string line;
  std::u32string codes;
  std::vector<size_t> bytes;
  int cells;
};

TEST(AnsiViewChars, ALineIsReadAsCharactersThatTakeTheirCells) {
  const CharsCase cases[] = {
      {65001,
       "Gr\xC3\xBC\xC3\x9F"
       "e",
       U"Gr\u00FC\u00DFe",
       {0, 1, 2, 4, 6},
       5},
      {65001, "\xE6\x97\xA5\xE6\x9C\xAC!", U"\u65E5\u672C!", {0, 3, 6}, 5},
      {65001, "e\xCC\x81x", U"e\u0301x", {0, 1, 3}, 2},
      {65001,
       "a\xFF\xE6\x97"
       "b",
       U"a\uFFFD\uFFFD\uFFFDb",
       {0, 1, 2, 3, 4},
       5},
      {65001, "\xF0\x9F\x98\x80", U"\U0001F600", {0}, 2},
      {1251, "\xCF\xF0\xE8\x98", U"\u041F\u0440\u0438\u0098", {0, 1, 2, 3}, 4},
      {1252, "\xFC\xE9\x80", U"\u00FC\u00E9\u20AC", {0, 1, 2}, 3},
      {437, "\xDB\xB0\x01\t\x1b", U"\u2588\u2591\u263A\t\x1b", {0, 1, 2, 3, 4}, 5},
      {866, "\x8F\xE0\xA8", U"\u041F\u0440\u0438", {0, 1, 2}, 3},
      {20866, "\xF0\xD2\xC9", U"\u041F\u0440\u0438", {0, 1, 2}, 3},
      {28591, "\xFC\xE9", U"\u00FC\u00E9", {0, 1}, 2},
  };
  for (const CharsCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.codePage) + " " + c.line);
    const std::vector<TAnsiChar> chars = AnsiChars(c.line, c.codePage);
    std::u32string codes;
    std::vector<size_t> bytes;
    for (const TAnsiChar& ch : chars) {
      codes += ch.Code;
      bytes.push_back(ch.Byte);
    }
    EXPECT_EQ(codes, c.codes);
    EXPECT_EQ(bytes, c.bytes);
    const int count = static_cast<int>(c.codes.size());
    EXPECT_EQ(AnsiCharCount(c.line, c.codePage), count);
    for (int k = 0; k < count; ++k)
      EXPECT_EQ(AnsiCharByte(c.line, c.codePage, k), c.bytes[size_t(k)]);
    EXPECT_EQ(AnsiCharByte(c.line, c.codePage, count), c.line.size());
    EXPECT_EQ(AnsiCellsBefore(c.line, c.codePage, count), c.cells);
  }
}

// One row as it should look: its characters (one code point each) with an ink and a paper
// letter each, or one for all. A combining mark is drawn with the character it joins.
struct WideLook {
  std::u16string text;
  std::string ink;
  std::string paper = "w";
};

// A drag over the row by what is shown, from the middle of one cell to another: the cells
// it tints (from, to exclusive) and the text a copy gives, without the line end.
struct DragCase {
  int from, to;
  int tintFrom, tintTo;
  std::u16string copied;
};

struct CodePageCase {
  const char* what;
  UINT codePage;
  std::string line;
  WideLook look;
  DragCase drag;
};

class ViewerCodePageRows : public ViewerPaint {
protected:
  void SetUp() override {
    ViewerPaint::SetUp();
    view->SetFocus();
  }

  // The row drawn character by character with TextOutW at the cells the characters before it
  // take; whole-row pixels compared, since a wide character spans two cells. Cells
  // [tintFrom, tintTo) are selected: their pixels AND the selection colour, except under a
  // link, which is drawn over the tint on the view's own colour.
  bool RowMatches(const headless::Image& shot, const WideLook& look, int tintFrom = 0,
                  int tintTo = 0) {
    testsupport::MemorySurface plain(kCols * cw, lh, 0xFFFFFF);
    TFont underlined;
    underlined.Assign(view->Font());
    underlined.SetStyle(TFontStyles{fsUnderline});
    HGDIOBJ old = SelectObject(plain.dc, view->Font()->Handle());
    std::vector<bool> link(kCols, false);
    // The papers first, then the characters over them, as a run is drawn: a mark that reaches
    // into the next cell is not painted over.
    for (int pass = 0; pass < 2; ++pass) {
      SetBkMode(plain.dc, pass == 0 ? OPAQUE : TRANSPARENT);
      int cell = 0;
      for (size_t i = 0; i < look.text.size();) {
        const char ink = look.ink.size() == 1 ? look.ink[0] : look.ink.at(i);
        const char paper = look.paper.size() == 1 ? look.paper[0] : look.paper.at(i);
        const bool underline = ink >= 'A' && ink <= 'Z';
        SelectObject(plain.dc, underline ? underlined.Handle() : view->Font()->Handle());
        SetTextColor(plain.dc, pass == 0 ? ColorCode(paper) : ColorCode(ink));
        SetBkColor(plain.dc, ColorCode(paper));
        // A character with the combining marks that join it.
        size_t n = 1;
        while (i + n < look.text.size() && AnsiCharCells(look.text[i + n]) == 0)
          ++n;
        TextOutW(plain.dc, cell * cw, 0, &look.text[i], static_cast<int>(n));
        for (int k = 0; k < AnsiCharCells(look.text[i]) && cell + k < kCols; ++k)
          link[size_t(cell + k)] = underline;
        cell += AnsiCharCells(look.text[i]);
        i += n;
      }
    }
    SelectObject(plain.dc, old);
    constexpr uint32_t kTealMask = 0x008080; // clTeal as 0x00RRGGBB
    for (int y = 0; y < lh; ++y)
      for (int x = 0; x < kCols * cw && x < shot.width; ++x) {
        const int cell = x / cw;
        const bool tinted = cell >= tintFrom && cell < tintTo && !link[size_t(cell)];
        const uint32_t want = tinted ? plain.At(x, y) & kTealMask : plain.At(x, y);
        if (shot.At(x, y) != want) return false;
      }
    return true;
  }

  // Drags along the first row from the middle of cell `from` to the middle of cell `to`.
  void DragCells(int from, int to) {
    POINT a{from * cw + cw / 2, lh / 2}, b{to * cw + cw / 2, lh / 2};
    ClientToScreen(view->Handle(), &a);
    ClientToScreen(view->Handle(), &b);
    headless::MouseMove(a);
    headless::MouseDown(a);
    Pump();
    headless::MouseMove(b);
    Pump();
    headless::MouseUp(b);
    Pump();
  }
};

std::basic_string<WCHAR> Wide(const std::u16string& s) {
  return std::basic_string<WCHAR>(reinterpret_cast<const WCHAR*>(s.c_str()), s.size());
}

// Each line plain, then by what is shown with a drag over it: the tinted cells and the copy.
TEST_F(ViewerCodePageRows, EachCodePageDrawsItsOwnCharacters) {
  const CodePageCase cases[] = {
      {"UTF-8, mixed scripts",
       65001,
       "Gr\xC3\xBC\xC3\x9F"
       "e \xE2\x9C\x93 \xE2\x94\x80 \xE2\x96\x88 \xD0\x9F\xD1\x80 \xC2\xBD",
       {u"Gr\u00FC\u00DFe \u2713 \u2500 \u2588 \u041F\u0440 \u00BD", "k"},
       {2, 13, 2, 14, u"\u00FC\u00DFe \u2713 \u2500 \u2588 \u041F\u0440"}},
      {"UTF-8 in colours",
       65001,
       "\x1b[31mGr\xC3\xBC\xC3\x9F"
       "e\x1b[0m ok\x1b[42m\xE2\x9C\x93",
       {u"Gr\u00FC\u00DFe ok\u2713", "mmmmmkkkk", "wwwwwwwwg"},
       {8, 3, 3, 9, u"\u00DFe ok\u2713"}},
      {"UTF-8, a link after non-ASCII",
       65001,
       "\xC3\xBC\xC3\xBC http://h/x",
       {u"\u00FC\u00FC http://h/x", "kkkBBBBBBBBBB"},
       {1, 5, 1, 6, u"\u00FC htt"}},
      {"UTF-8, an address after a wide character",
       65001,
       "\xE6\x97\xA5 a@b",
       {u"\u65E5 a@b", "kkBBB"},
       {1, 3, 0, 4, u"\u65E5 a"}},
      {"UTF-8, wide characters take two cells",
       65001,
       "\xE6\x97\xA5\xE6\x9C\xAC ok",
       {u"\u65E5\u672C ok", "k"},
       {1, 2, 0, 4, u"\u65E5\u672C"}},
      {"UTF-8, a combining mark takes none",
       65001,
       "e\xCC\x81x",
       {u"e\u0301x", "k"},
       {0, 0, 0, 1, u"e\u0301"}},
      {"UTF-8, bad bytes",
       65001,
       "a\xFF"
       "b\xE6\x97",
       {u"a\uFFFDb\uFFFD\uFFFD", "k"},
       {1, 3, 1, 4, u"\uFFFDb\uFFFD"}},
      {"1252",
       1252,
       "\xFC\xE9\xDF \x80",
       {u"\u00FC\u00E9\u00DF \u20AC", "k"},
       {1, 4, 1, 5, u"\u00E9\u00DF \u20AC"}},
      {"437 blocks and frames",
       437,
       "\xDB\xB0\xC9\xCD\xBB\x01",
       {u"\u2588\u2591\u2554\u2550\u2557\u263A", "k"},
       {2, 4, 2, 5, u"\u2554\u2550\u2557"}},
      {"866",
       866,
       "\x8F\xE0\xA8 \xC4",
       {u"\u041F\u0440\u0438 \u2500", "k"},
       {0, 2, 0, 3, u"\u041F\u0440\u0438"}},
      {"KOI8-R",
       20866,
       "\xF0\xD2\xC9",
       {u"\u041F\u0440\u0438", "k"},
       {1, 2, 1, 3, u"\u0440\u0438"}},
      {"Latin-1",
       28591,
       "\xFC\xE9 a@b",
       {u"\u00FC\u00E9 a@b", "kkkBBB"},
       {0, 4, 0, 5, u"\u00FC\u00E9 a@"}},
      {"1251 as ever",
       1251,
       "\xCF\xF0\xE8 a@b",
       {u"\u041F\u0440\u0438 a@b", "kkkkBBB"},
       {6, 1, 1, 7, u"\u0440\u0438 a@b"}},
  };
  for (const CodePageCase& c : cases) {
    SCOPED_TRACE(c.what);
    view->SetSelectShownText(false);
    view->SetCodePage(c.codePage);
    SetLines({c.line});
    Pump();
    EXPECT_TRUE(RowMatches(ClientPixels(), c.look));

    view->SetSelectShownText(true);
    DragCells(c.drag.from, c.drag.to);
    EXPECT_TRUE(RowMatches(ClientPixels(), c.look, c.drag.tintFrom, c.drag.tintTo));
    view->CopyToClipboard();
    EXPECT_EQ(Clipboard()->AsUnicode(), Wide(c.drag.copied + u"\r\n"));
    headless::PressKey(VK_ESCAPE, 27);
    Pump();
  }
}

TEST_F(ViewerCodePage, CodePageCountsTheLongestLineInCharactersAndRepaints) {
  SetLines({"\xE6\x97\xA5\xE6\x9C\xAC", "abcd"});
  EXPECT_EQ(view->FMaxLineLength, 6);
  view->SetCodePage(65001);
  EXPECT_EQ(view->CodePage(), 65001u);
  EXPECT_EQ(view->FMaxLineLength, 4);
  view->SetCodePage(1251);
  EXPECT_EQ(view->FMaxLineLength, 6);
}

TEST_F(ViewerCodePage, CopyPutsUnicodeTextOutsideWindows1251) {
  view->SetCodePage(65001);
  SetLines({"Gr\xC3\xBC\xC3\x9F"
            "e \xE6\x97\xA5",
            "\xE2\x9C\x93 \xC2\xBD"});
  view->SelectAll();
  view->CopyToClipboard();
  EXPECT_EQ(Clipboard()->AsUnicode(), std::basic_string<WCHAR>(reinterpret_cast<const WCHAR*>(
                                          u"Gr\u00FC\u00DFe \u65E5\r\n\u2713 \u00BD\r\n")));
}

} // namespace
