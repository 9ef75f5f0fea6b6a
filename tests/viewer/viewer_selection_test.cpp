// The mouse selection and the copy: the states a press, a move, a release and the keys lead
// to, the mapping of a point to a line and a column (also outside the view while the mouse is
// held), and what Ctrl+C puts on the clipboard for every kind of selection.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "vcl/clipbrd.h"
#include "viewer_selection_fixture.h"

namespace {

constexpr const char* kUntouched = "what the clipboard held before";

// Line i of a text made for cutting: every character tells its place.
std::string Numbered(int length, int line = 0) {
  std::string s;
  for (int i = 0; i < length; ++i)
    s += static_cast<char>('a' + (i + line) % 26);
  return s;
}

TEST_F(ViewerSelection, WhatCtrlCPutsOnTheClipboard) {
  const std::string long1 = Numbered(1500, 1), long2 = Numbered(1200, 2), long3 = Numbered(1500, 3);
  std::vector<std::string> hundred;
  std::string allHundred;
  for (int i = 0; i < 400; ++i) {
    hundred.push_back(Numbered(100, i));
    allHundred += hundred.back() + "\r\n";
  }
  const std::vector<std::string> five = {"l0", "l1", "line two", "line three", "line four"};
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::function<void()> select;
    std::optional<std::string> copied; // nothing: the clipboard keeps what it held
    char key = 'C';
  } cases[] = {
      {"a click without movement", {"hello world"}, [&] { Drag(Cell(0, 5), Cell(0, 5)); }, "o\r\n"},
      {"a click past the end of the line", {"abc"}, [&] { Drag(Cell(0, 9), Cell(0, 9)); }, "\r\n"},
      {"columns 3 to 7", {"0123456789"}, [&] { Drag(Cell(0, 3), Cell(0, 7)); }, "23456\r\n"},
      {"columns 7 back to 3", {"0123456789"}, [&] { Drag(Cell(0, 7), Cell(0, 3)); }, "23456\r\n"},
      {"Ctrl+X copies too and removes nothing",
       {"0123456789"},
       [&] { Drag(Cell(0, 3), Cell(0, 7)); },
       "23456\r\n",
       'X'},
      {"line 2 column 5 to line 4 column 3", five, [&] { Drag(Cell(2, 5), Cell(4, 3)); },
       " two\r\nline three\r\nlin\r\n"},
      {"the same dragged upward", five, [&] { Drag(Cell(4, 3), Cell(2, 5)); },
       " two\r\nline three\r\nlin\r\n"},
      {"a drag released below the last line",
       {"one", "two"},
       [&] { Drag(Cell(0, 2), Cell(6, 2)); },
       "ne\r\ntw\r\n"},
      {"a drag above the view counts from line 0",
       {"abcdef", "ghijkl"},
       [&] { Drag(Cell(1, 3), Screen(7, -40)); },
       "bcdef\r\nghi\r\n"},
      {"a right-button drag", {"0123456789"}, [&] { Drag(Cell(0, 2), Cell(0, 4), 1); }, "123\r\n"},
      {"a middle-button drag", {"0123456789"}, [&] { Drag(Cell(0, 2), Cell(0, 4), 2); }, "123\r\n"},
      {"escape sequences are copied as stored",
       {"\x1b[31mred\x1b[0m plain"},
       [&] { Drag(Cell(0, 1), Cell(0, 8)); },
       "\x1b[31mred\r\n"},
      {"Ctrl+A on one line", {long1}, [&] { Ctrl('A'); }, long1.substr(0, 999) + "\r\n"},
      {"Ctrl+A on several lines: the first and last cut at 999, the middle whole",
       {long1, long2, long3},
       [&] { Ctrl('A'); },
       long1.substr(0, 999) + "\r\n" + long2 + "\r\n" + long3.substr(0, 999) + "\r\n"},
      {"more than 31000 characters keep their first 30999", hundred, [&] { Ctrl('A'); },
       allHundred.substr(0, 30999)},
      {"Ctrl+A on an empty viewer", {}, [&] { Ctrl('A'); }, std::nullopt},
      {"no selection", {"abc"}, [] {}, std::nullopt},
      {"a selection taken back with Escape",
       {"abc"},
       [&] {
         Drag(Cell(0, 1), Cell(0, 2));
         Escape();
       },
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetLines(c.lines);
    view->FHasSelection = false;
    Clipboard()->SetAsText(kUntouched);
    c.select();
    Ctrl(c.key);
    std::string held = Clipboard()->AsText();
    if (c.copied) {
      EXPECT_EQ(held.size(), c.copied->size());
      EXPECT_EQ(held, *c.copied);
      EXPECT_TRUE(view->FHasSelection) << "copying keeps the selection";
    } else {
      EXPECT_EQ(held, kUntouched);
    }
    EXPECT_EQ(view->Lines()->Count(), static_cast<int>(c.lines.size()));
  }
}

TEST_F(ViewerSelection, CopyingBringsAnEndBelowTheTextBackToTheLastLine) {
  SetLines({"one", "two", "three"});
  Drag(Cell(6, 4), Cell(1, 2));
  EXPECT_EQ(view->FSelStartLine, 6) << "the anchor is where the button went down";
  Ctrl('C');
  EXPECT_EQ(Clipboard()->AsText(), "wo\r\nthre\r\n");
  EXPECT_EQ(view->FSelStartLine, 2);
  EXPECT_EQ(view->FSelStartCol, 4);
  EXPECT_EQ(view->FSelEndLine, 1);
  EXPECT_EQ(view->FSelEndCol, 2);
}

TEST_F(ViewerSelection, PressMoveReleaseAndTheKeysLeadFromStateToState) {
  SetLines(std::vector<std::string>(20, "some text"));
  struct Step {
    const char* what;
    std::function<void()> act;
    bool selecting, hasSelection;
  } steps[] = {
      {"a new viewer", [] {}, false, false},
      {"press", [&] { Press(Cell(1, 2)); }, true, false},
      {"move", [&] { MoveTo(Cell(3, 4)); }, true, false},
      {"release", [&] { Release(Cell(3, 4)); }, false, true},
      {"Escape", [&] { Escape(); }, false, false},
      {"Ctrl+A", [&] { Ctrl('A'); }, false, true},
      {"a press in the selected state", [&] { Press(Cell(2, 2)); }, true, false},
      {"Escape during the drag", [&] { Escape(); }, true, false},
      {"its release selects again", [&] { Release(Cell(2, 5)); }, false, true},
      {"another press", [&] { Press(Cell(0, 1)); }, true, false},
      {"Ctrl+A during the drag", [&] { Ctrl('A'); }, true, true},
      {"its release", [&] { Release(Cell(0, 1)); }, false, true},
      {"a move without a button", [&] { MoveTo(Cell(5, 5)); }, false, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    EXPECT_EQ(view->FSelecting, s.selecting);
    EXPECT_EQ(view->FHasSelection, s.hasSelection);
  }
  // Ctrl+A spans every line to column 999 from (0, 0); the drag's own release ended it there,
  // and the mouse moved without a button changed nothing.
  EXPECT_EQ(view->FSelStartLine, 0);
  EXPECT_EQ(view->FSelStartCol, 0);
  EXPECT_EQ(view->FSelEndLine, 19);
  EXPECT_EQ(view->FSelEndCol, 999);
}

TEST_F(ViewerSelection, PointsMapByTruncatingDivisionAlsoOutsideTheHeldView) {
  SetLineCount(100, 200);
  view->ScrollTo(2, 5);
  Press(Screen(13, 40));
  EXPECT_EQ(view->FSelStartLine, 7);
  EXPECT_EQ(view->FSelStartCol, 5);
  EXPECT_EQ(view->FSelEndLine, 7);
  EXPECT_EQ(view->FSelEndCol, 5);
  EXPECT_EQ(view->FPrevSelEndLine, 7);
  struct Case {
    const char* what;
    int x, y; // client pixels
    int line, col;
  } cases[] = {
      {"the first cell", 0, 0, 5, 3},
      {"just above and left still the first row and column", -5, -15, 5, 3},
      {"one cell further out", -6, -16, 4, 2},
      {"further out, truncated toward zero", -20, -40, 3, 0},
      {"beyond the right and the bottom edges", 130, 170, 15, 24},
      {"a cell inside", 61, 33, 7, 13},
  };
  int previous = 7;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MoveTo(Screen(c.x, c.y));
    EXPECT_EQ(view->FSelEndLine, c.line);
    EXPECT_EQ(view->FSelEndCol, c.col);
    EXPECT_EQ(view->FPrevSelEndLine, previous);
    EXPECT_EQ(view->FSelStartLine, 7) << "the anchor stays";
    previous = c.line;
  }
  Release(Screen(0, 0));
  EXPECT_EQ(view->FLeftCol, 2) << "the view does not scroll during a drag";
  EXPECT_EQ(view->FTopLine, 5);
}

// Over a background picture the drawing shows which pass ran: a press redraws the whole view
// at once, a move draws the lines only (the band it clears shows the plain colour instead of
// the picture), and a release draws nothing. None of them waits for a paint message.
TEST_F(ViewerSelection, APressRedrawsAllAtOnceAMoveTheLinesOnlyAReleaseNothing) {
  constexpr uint32_t kTile = 0x406080, kWhite = 0xFFFFFF, kTeal = 0x008080;
  std::vector<uint32_t> tile(32 * 32, kTile);
  TBitmap picture;
  picture.SetPixels(32, 32, tile.data());
  view->SetBackgroundBitmap(&picture);
  view->SetBackgroundStyle(bsTiled);
  SetLines({"ab", "cd", "ef", "gh", "ij", "kl", "mn"});
  Pump();
  int paints = 0;
  TWndMethod original = view->WindowProc;
  view->WindowProc = [&](TMessage& m) {
    if (m.Msg == WM_PAINT) ++paints;
    original(m);
  };
  // What the rows show right of their text, at column 16.
  auto rows = [&] {
    headless::Image img = ClientPixels();
    std::vector<uint32_t> out;
    for (int row = 0; row < 7; ++row)
      out.push_back(img.At(15 * 6 + 3, row * 16 + 8));
    return out;
  };
  // The band of a drag that has not moved yet is the anchor's row: it shows the plain colour.
  Press(Cell(2, 1));
  EXPECT_EQ(rows(), (std::vector<uint32_t>{kTile, kTile, kWhite, kTile, kTile, kTile, kTile}));
  MoveTo(Cell(5, 1));
  // Rows 2 to 4 tinted across; row 1, in the band cleared above the anchor, shows the plain
  // colour; row 5, the end, is tinted up to column 1 only.
  const std::vector<uint32_t> dragged = {kTile, kWhite, kTeal, kTeal, kTeal, kTile, kTile};
  EXPECT_EQ(rows(), dragged);
  Release(Cell(5, 1));
  EXPECT_EQ(rows(), dragged);
  RECT pending{};
  EXPECT_FALSE(GetUpdateRect(view->Handle(), &pending, FALSE)) << "nothing left to paint";
  Press(Cell(6, 1));
  EXPECT_EQ(rows(), (std::vector<uint32_t>{kTile, kTile, kTile, kTile, kTile, kTile, kWhite}))
      << "the picture is back wherever the new anchor's row is not";
  EXPECT_EQ(paints, 0);
  Release(Cell(6, 1));
  view->WindowProc = original;
}

// A press on a link is reported first; the selection then starts at that point.
TEST_F(ViewerSelection, APressOnALinkReportsItAndStartsASelection) {
  SetLines({"see http://example.org/a here"});
  std::vector<std::string> links;
  view->OnLinkClicked = [&](TObject* sender, const std::string& link) {
    EXPECT_EQ(sender, view);
    EXPECT_FALSE(view->FSelecting) << "reported before the selection starts";
    links.push_back(link);
  };
  Press(Cell(0, 10), 1);
  EXPECT_EQ(links, std::vector<std::string>{"http://example.org/a"});
  EXPECT_TRUE(view->FSelecting);
  EXPECT_EQ(view->FSelStartCol, 10);
  Release(Cell(0, 10), 1);
}

// Every button and every shift state alike: a quick second press is a press too.
TEST_F(ViewerSelection, AQuickSecondPressOfAnyButtonReportsTheLinkAndSetsTheAnchorAgain) {
  SetLines({"see http://example.org/a here"});
  for (int button : {0, 1, 2}) {
    SCOPED_TRACE(testing::Message() << "button " << button);
    headless::AdvanceTime(2000); // no earlier press counts
    std::vector<std::string> links;
    view->OnLinkClicked = [&](TObject*, const std::string& link) { links.push_back(link); };
    std::vector<bool> doubles;
    view->FOnTextMouseDown = [&](TObject*, TMouseButton pressed, TShiftState shift, int, int) {
      EXPECT_EQ(static_cast<int>(pressed), button);
      doubles.push_back(shift.Contains(ssDouble));
    };
    for (int press = 0; press < 2; ++press) {
      view->FSelStartLine = view->FSelStartCol = -5; // no anchor yet
      Press(Cell(0, 10), button);
      EXPECT_EQ(links.size(), static_cast<size_t>(press + 1));
      EXPECT_TRUE(view->FSelecting);
      EXPECT_EQ(view->FSelStartLine, 0);
      EXPECT_EQ(view->FSelStartCol, 10);
      Release(Cell(0, 10), button);
      EXPECT_TRUE(view->FHasSelection);
    }
    EXPECT_EQ(links, std::vector<std::string>(2, "http://example.org/a"));
    EXPECT_EQ(doubles, (std::vector<bool>{false, true}));
  }
  view->OnLinkClicked = nullptr;
  view->FOnTextMouseDown = nullptr;
}

TEST_F(ViewerSelection, TheOwnHandlersFollowTheViewersHandling) {
  SetLines({"abc"});
  std::vector<std::string> seen;
  view->FOnTextMouseDown = [&](TObject* sender, TMouseButton button, TShiftState, int x, int y) {
    EXPECT_EQ(sender, view);
    EXPECT_TRUE(view->FSelecting) << "the anchor is set first";
    seen.push_back("down " + std::to_string(button) + " " + std::to_string(x) + "," +
                   std::to_string(y));
  };
  view->FOnTextMouseMove = [&](TObject* sender, TShiftState, int x, int y) {
    EXPECT_EQ(sender, view);
    seen.push_back("move " + std::to_string(x) + "," + std::to_string(y));
  };
  view->FOnTextMouseUp = [&](TObject* sender, TMouseButton button, TShiftState, int x, int y) {
    EXPECT_EQ(sender, view);
    EXPECT_TRUE(view->FHasSelection) << "the selection is made first";
    seen.push_back("up " + std::to_string(button) + " " + std::to_string(x) + "," +
                   std::to_string(y));
  };
  Press(Screen(4, 5), 1);
  MoveTo(Screen(10, 6));
  Release(Screen(10, 6), 1);
  EXPECT_EQ(seen, (std::vector<std::string>{"move 4,5", "down 1 4,5", "move 10,6", "up 1 10,6"}));
}

} // namespace
