// Selecting by what is shown: a stored line read as the characters drawn, with their stored
// columns and cells; the mouse, the copy and the horizontal range through that reading; and
// the switch that turns it on, off by default so that cells stay stored columns.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "vcl/clipbrd.h"
#include "vcl/form_reader.h"
#include "vcl/properties.h"
#include "viewer/ansiview_shown.h"
#include "viewer_selection_fixture.h"

namespace {

// One character drawn: its stored column, first cell and cells.
struct Place {
  // Column is the stored column counted from 1, escape bytes included; cell is the first drawn
  // cell counted from 0; cells is how many cells it covers, 0 for a combining mark that draws over
  // the character before it.
  int column, cell, cells;
  // Comparing all three fields, together with the printer below, lets EXPECT_EQ compare whole
  // vectors of places and show both sides when they differ.
  bool operator==(const Place& o) const {
    return column == o.column && cell == o.cell && cells == o.cells;
  }
};

std::ostream& operator<<(std::ostream& os, const Place& p) {
  return os << "{" << p.column << ", " << p.cell << ", " << p.cells << "}";
}

// One stored line and its code page, with what the reading must give back: the UTF-8 of the
// characters shown, their places, the width in cells, and cells paired with the stored column each
// stands for.
struct ShownCase {
  const char* what;
  UINT codePage;
  std::string line;
  std::string utf8;
  std::vector<Place> places;
  // Total cells drawn, e.g. "a\tb": a at cell 0, the tab over cells 1..7 up to the stop at 8, b at
  // cell 8, so 9.
  int width;
  // Cells and the columns they stand for.
  std::vector<std::pair<int, int>> columnAt;
};

TEST(AnsiShownLine, ALineIsTheCharactersDrawnAtTheirCells) {
  const ShownCase cases[] = {
      {"escapes take no cells",
       1251,
       "ab\x1b[31mcd\x1b[0m",
       "abcd",
       {{1, 0, 1}, {2, 1, 1}, {8, 2, 1}, {9, 3, 1}},
       4,
       {{2, 8}, {3, 9}, {4, 14}, {6, 16}, {-2, -1}}},
      {"wide characters take two cells, either of which stands for them",
       65001,
       "\xE6\x97\xA5\xE6\x9C\xAC ok",
       "\xE6\x97\xA5\xE6\x9C\xAC ok",
       {{1, 0, 2}, {2, 2, 2}, {3, 4, 1}, {4, 5, 1}, {5, 6, 1}},
       7,
       {{0, 1}, {1, 1}, {3, 2}, {6, 5}, {7, 6}}},
      {"a tab reaches the next stop",
       1251,
       "a\tb",
       "a\tb",
       {{1, 0, 1}, {2, 1, 7}, {3, 8, 1}},
       9,
       {{1, 2}, {7, 2}, {8, 3}}},
      {"a run after a tab starts where its tab counted one cell, over the tab's blank",
       1251,
       "\tX\x1b[1mY",
       "\tXY",
       {{1, 0, 8}, {2, 8, 1}, {7, 2, 1}},
       9,
       {{1, 1}, {2, 7}, {3, 1}, {8, 2}}},
      {"a combining mark joins the character before it",
       65001,
       "e\xCC\x81x",
       "e\xCC\x81x",
       {{1, 0, 1}, {2, 1, 0}, {3, 1, 1}},
       2,
       {{0, 1}, {1, 3}}},
      {"ESC takes the first byte of a character with it; the rest shows as U+FFFD",
       65001,
       "\x1b\xD0\x9F!",
       "\xEF\xBF\xBD!",
       {{2, 0, 1}, {3, 1, 1}},
       2,
       {{0, 2}, {1, 3}}},
      {"code page 437 shows its control bytes as pictures",
       437,
       "\x01\x1b[32m\xDB",
       "\xE2\x98\xBA\xE2\x96\x88",
       {{1, 0, 1}, {7, 1, 1}},
       2,
       {{1, 7}}},
      {"only escapes: nothing shown", 65001, "\x1b[31m\x1b[0m", "", {}, 0, {{0, 10}, {2, 12}}},
  };
  for (const ShownCase& c : cases) {
    SCOPED_TRACE(c.what);
    // One object per case answers every check below; the free AnsiShownWidth, given the same bytes
    // and code page, has to agree with its Width.
    const TAnsiShownLine shown(c.line, c.codePage);
    EXPECT_EQ(shown.Utf8(), c.utf8);
    std::vector<Place> places;
    for (const TAnsiShownChar& ch : shown.Chars())
      places.push_back({ch.Column, ch.Cell, ch.Cells});
    EXPECT_EQ(places, c.places);
    EXPECT_EQ(shown.Width(), c.width);
    EXPECT_EQ(AnsiShownWidth(c.line, c.codePage), c.width);
    // The pairs also reach past the drawn cells; in the first case cell 4 lies beyond d (column 9)
    // and the escape after it, so it maps to column 14, and cell -2 maps to -1.
    for (auto [cell, column] : c.columnAt)
      EXPECT_EQ(shown.ColumnAt(cell), column) << "cell " << cell;
  }
}

TEST(AnsiShownLine, ColumnsMapToCellsAndTextAndBackFromUtf8) {
  // "Grüße" in red, then a wide character: G r ü ß e at columns 6..10, 日 at 15.
  const TAnsiShownLine shown("\x1b[31mGr\xC3\xBC\xC3\x9F"
                             "e\x1b[0m\xE6\x97\xA5",
                             65001);
  // Columns counts characters, not bytes: five for the escape, G r ü ß e at 6..10, four for the
  // reset, and 日 at 15.
  EXPECT_EQ(shown.Columns(), 15);
  EXPECT_EQ(shown.FirstCell(1), 0) << "escape text starts where the next character shown does";
  // Cells run G0 r1 ü2 ß3 e4 日5-6, so the wide character starts at cell 5 and ends before cell 7.
  EXPECT_EQ(shown.FirstCell(15), 5);
  EXPECT_EQ(shown.EndCell(15), 7);
  EXPECT_EQ(shown.EndCell(12), 5) << "ends with the last character shown before it";
  EXPECT_EQ(shown.FirstCell(17), 8) << "past the line, one column a cell";
  EXPECT_EQ(shown.EndCell(17), 9);
  EXPECT_EQ(shown.FirstCell(0), -1);
  // Both column bounds are included, and an end past the line is cut to its last character.
  EXPECT_EQ(shown.Text(1, 8), "Gr\xC3\xBC");
  EXPECT_EQ(shown.Text(9, 99), "\xC3\x9F"
                               "e\xE6\x97\xA5");
  // A match in the shown text: "üße" is bytes 2..7 of it.
  TAnsiColumns columns;
  // The shown UTF-8 is "Grüße日" with ü at bytes 2-3, ß at 4-5, e at 6 and 日 from 7, so the second
  // argument ends the range before that byte and 2..7 covers ü ß e, columns 8 to 10.
  ASSERT_TRUE(shown.ColumnsOfUtf8(2, 7, columns));
  EXPECT_EQ(columns.First, 8);
  EXPECT_EQ(columns.Last, 10);
  ASSERT_TRUE(shown.ColumnsOfUtf8(3, 4, columns)) << "a byte inside a character touches it";
  EXPECT_EQ(columns.First, 8);
  EXPECT_EQ(columns.Last, 8);
  // Byte 10 is the length of the shown text, so nothing there maps to a column.
  EXPECT_FALSE(shown.ColumnsOfUtf8(10, 12, columns));
}

class ViewerShownText : public ViewerSelection {
protected:
  // Every test of this fixture starts with the switch on, on top of the selection fixture's 20 by
  // 10 view.
  void SetUp() override {
    ViewerSelection::SetUp();
    view->SetSelectShownText(true);
  }
  // Clears any selection, puts a marker on the clipboard, runs the selection and presses Ctrl+C;
  // the marker still there means nothing was copied.
  std::optional<std::string> CopyAfter(const std::function<void()>& Select) {
    view->FHasSelection = false;
    Clipboard()->SetAsText("untouched");
    Select();
    Ctrl('C');
    const std::string text = Clipboard()->AsText();
    if (text == "untouched") return std::nullopt;
    return text;
  }
};

// A line as `grep --color=always` writes it: the match in bright red between erase codes.
const std::string kGrepLine = "error: disk \x1b[01;31m\x1b[Kfull\x1b[m\x1b[K again";

TEST_F(ViewerShownText, TheMouseAndTheCopyGoByTheCharactersShown) {
  const std::vector<std::string> three = {"\x1b[32mone\x1b[0m two", kGrepLine, "\tthree"};
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::function<void()> select;
    std::string copied;
  } cases[] = {
      {"the words under the drag, without escapes",
       {kGrepLine},
       [&] { Drag(Cell(0, 8), Cell(0, 16)); },
       "disk full\r\n"},
      {"a drag that starts on a coloured word",
       {kGrepLine},
       [&] { Drag(Cell(0, 13), Cell(0, 22)); },
       "full again\r\n"},
      {"dragged backward", {kGrepLine}, [&] { Drag(Cell(0, 16), Cell(0, 13)); }, "full\r\n"},
      {"across lines, past the end of the last", three, [&] { Drag(Cell(0, 5), Cell(2, 19)); },
       "two\r\nerror: disk full again\r\n\tthree\r\n"},
      {"a cell inside a tab's stretch takes the tab", three, [&] { Drag(Cell(2, 4), Cell(2, 9)); },
       "\tt\r\n"},
      {"past the end of a line gives its end only",
       {"ab\x1b[31mc"},
       [&] { Drag(Cell(0, 4), Cell(0, 6)); },
       "\r\n"},
      {"Ctrl+A takes every line as shown", three, [&] { Ctrl('A'); },
       "one two\r\nerror: disk full again\r\n\tthree\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetLines(c.lines);
    // SetLines replaces the text each round, so every case starts from its own lines.
    EXPECT_EQ(CopyAfter(c.select), c.copied);
  }
}

TEST_F(ViewerShownText, WithTheSwitchOffCellsAreStoredColumnsAsEver) {
  view->SetSelectShownText(false);
  SetLines({kGrepLine});
  // Off, cells 8..16 are stored columns: "disk " is columns 8-12, then ESC at 13, '[' at 14, "01"
  // at 15-16.
  EXPECT_EQ(CopyAfter([&] { Drag(Cell(0, 8), Cell(0, 16)); }), "disk \x1b[01\r\n");
  view->SetSelectShownText(true);
  EXPECT_EQ(CopyAfter([&] { Drag(Cell(0, 8), Cell(0, 16)); }), "disk full\r\n");
}

TEST_F(ViewerShownText, APointInsideAWideCharacterSnapsToItsStart) {
  view->SetCodePage(65001);
  SetLines({"ab\xE6\x97\xA5\xE6\x9C\xAC"
            "cd"});
  // Columns 4 and 5 are the second cells of the two wide characters.
  Drag(Cell(0, 4), Cell(0, 5));
  // Stored columns run a1 b2 日3 本4, so both ends land on the start of a wide character.
  EXPECT_EQ(view->FSelStartCol, 3);
  EXPECT_EQ(view->FSelEndCol, 4);
  Ctrl('C');
  // Reading the clipboard as UTF-16 checks the two characters as text rather than as code-page
  // bytes.
  EXPECT_EQ(Clipboard()->AsUnicode(),
            std::basic_string<WCHAR>(reinterpret_cast<const WCHAR*>(u"\u65E5\u672C\r\n")));
}

TEST_F(ViewerShownText, TheMouseMapsThroughTheViewScrolledRight) {
  SetLines({std::string(30, '-') + "\x1b[31mred\x1b[0m" + std::string(30, '-')});
  view->ScrollTo(28, 0);
  // Client cell 0 is now drawn cell 28, so the thirty dashes end at client cell 1.
  ASSERT_EQ(view->FLeftCol, 28);
  // Cell 30 (the "r") is client column 3.
  EXPECT_EQ(CopyAfter([&] { Drag(Cell(0, 3), Cell(0, 5)); }), "red\r\n");
}

TEST_F(ViewerShownText, TheHorizontalRangeFollowsTheWidestLineAsDrawn) {
  view->SetSelectShownText(false);
  const std::string colourful = "\x1b[31mx\x1b[32mx\x1b[33mx\x1b[34mx\x1b[0m"; // 4 cells
  SetLines({colourful + colourful + colourful, "a\tb"});
  // Each colourful part is four x plus four 5-byte colour codes and a 4-byte reset, 28 bytes;
  // three of them make 84, and 84 * 5 / 4 - 20 = 85.
  EXPECT_EQ(view->FMaxLineLength, 84) << "stored characters";
  EXPECT_EQ(view->FHScrollMax, 84 * 5 / 4 - 20);
  view->SetSelectShownText(true);
  // Drawn, the same line is twelve x; 12 * 5 / 4 = 15 is under the 20-column page, so nothing
  // scrolls.
  EXPECT_EQ(view->FMaxLineLength, 12) << "cells as drawn";
  EXPECT_EQ(view->FHScrollMax, 0);
  view->SetCodePage(65001);
  SetLines({"a\tb", "\xE6\x97\xA5\xE6\x9C\xAC\xE6\x97\xA5\xE6\x9C\xAC\xE6\x97\xA5"});
  EXPECT_EQ(view->FMaxLineLength, 10) << "five wide characters";
  SetLines({std::string(30, '\t') + "x"});
  // Thirty tabs fill 30 * 8 = 240 cells and the x takes one more.
  EXPECT_EQ(view->FMaxLineLength, 241);
  view->ScrollBy(0, SB_BOTTOM, 0);
  // 241 * 5 / 4 - 20 = 281 in integer arithmetic.
  EXPECT_EQ(view->FLeftCol, 241 * 5 / 4 - 20) << "the end of the line as drawn is in reach";
}

class TShownForm : public TForm {
public:
  using inherited = TForm;
  // Publishing the field lets the form reader bind the nested AnsiView1 object to it by name.
  static void DefineProperties(vcl::TPublished<TShownForm>& p) {
    p.Field("AnsiView1", &TShownForm::AnsiView1);
  }
  explicit TShownForm(TComponent* AOwner) : TForm(AOwner) {}
  TViewProbe* AnsiView1 = nullptr;
};

TEST_F(ViewerShownText, FormDataTurnsTheSwitchOnAndItIsOffUnlessTold) {
  // A viewer made in code has the switch off unless something sets it.
  EXPECT_FALSE((new TAnsiView(form))->SelectShownText());
  vcl::RegisterClass<TShownForm>();
  auto* f = new TShownForm(Application);
  // In the form text #27 is the ESC byte, so the line holds a colour code before b.
  vcl::ReadComponentFromText(f, R"(object ShownForm: TShownForm
  object AnsiView1: TViewProbe
    Lines.Strings = (
      'a'#27'[31mb')
    CodePage = 65001
    SelectShownText = True
  end
end
)",
                             "test");
  ASSERT_NE(f->AnsiView1, nullptr);
  EXPECT_TRUE(f->AnsiView1->SelectShownText());
  EXPECT_EQ(f->AnsiView1->CodePage(), 65001u);
}

} // namespace
