// The viewer over a line source: lines read only as they are drawn, growth that keeps the view
// where it stands (or at the end), a fresh start, page marker rows drawn without storing them,
// the line number gutter, a range selected and scrolled into view, the match tint hook, and the
// event that tells where the view stands.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "vcl/clipbrd.h"
#include "viewer_selection_fixture.h"

namespace {

// Lines in memory, counting which of them the viewer reads.
class TTestSource : public TAnsiLineSource {
public:
  std::vector<std::string> lines;
  int64_t bound = -1;
  std::set<int64_t> read;
  int64_t LineCount() override { return static_cast<int64_t>(lines.size()); }
  std::string Line(int64_t Index) override {
    read.insert(Index);
    return lines.at(static_cast<size_t>(Index));
  }
  int64_t LongestLine() override { return bound; }
};

std::vector<std::string> Numbered(int count, int from = 0) {
  std::vector<std::string> lines;
  for (int i = from; i < from + count; ++i)
    lines.push_back("line " + std::to_string(i));
  return lines;
}

class ViewerSource : public ViewerSelection {
protected:
  void Show(std::vector<std::string> lines) {
    source.lines = std::move(lines);
    view->SetLineSource(&source);
    Pump();
  }
  void Append(const std::vector<std::string>& more) {
    source.lines.insert(source.lines.end(), more.begin(), more.end());
    view->SourceGrew();
    Pump();
  }
  // The same view showing `lines` as its own Lines, scrolled to `top`: what the source
  // should look like.
  headless::Image AsLines(const std::vector<std::string>& lines, int top) {
    view->SetLineSource(nullptr);
    SetLines(lines);
    view->ScrollTo(0, top);
    Pump();
    headless::Image shot = ClientPixels();
    view->SetLineSource(&source);
    return shot;
  }
  std::string Copied() {
    Clipboard()->SetAsText("");
    Ctrl('C');
    return Clipboard()->AsText();
  }
  TTestSource source;
};

TEST_F(ViewerSource, TheSourceIsShownAsLinesWouldBeAndOnlyWhatIsDrawnIsRead) {
  source.bound = 12;
  Show(Numbered(100000));
  EXPECT_EQ(view->LineCount(), 100000);
  EXPECT_EQ(view->FVScrollMax, 100000 - 10);
  EXPECT_EQ(*source.read.rbegin(), 9) << "with a bound nothing is measured: only rows 0-9 read";
  const headless::Image shown = ClientPixels();
  EXPECT_TRUE(shown.pixels == AsLines(Numbered(10), 0).pixels);
  // Without a bound every line is measured once, to find the longest.
  source.lines[70000] = std::string(40, 'w');
  source.bound = -1;
  view->SourceRestarted();
  EXPECT_EQ(view->FMaxLineLength, 40);
}

TEST_F(ViewerSource, LinesAddedKeepTheViewAtTheEndOrWhereItStands) {
  Show(Numbered(100));
  view->ScrollBy(1, SB_BOTTOM, 0);
  ASSERT_EQ(view->FTopLine, 90);
  EXPECT_TRUE(view->AtEnd());
  source.read.clear();
  Append(Numbered(5, 100));
  EXPECT_EQ(view->FTopLine, 95) << "at the end it stays at the end";
  EXPECT_TRUE(view->AtEnd());
  EXPECT_EQ(*source.read.begin(), 95) << "the old lines are not measured again";
  EXPECT_TRUE(ClientPixels().pixels == AsLines(Numbered(105), 95).pixels);

  view->ScrollTo(0, 40);
  Pump();
  const headless::Image before = ClientPixels();
  Append(Numbered(50, 105));
  EXPECT_EQ(view->FTopLine, 40) << "scrolled up it stays where it is";
  EXPECT_FALSE(view->AtEnd());
  EXPECT_TRUE(ClientPixels().pixels == before.pixels) << "what is shown does not move";
  EXPECT_EQ(view->FVScrollMax, 145);

  // The last line grew: measured again, and drawn again when in view.
  view->ScrollBy(1, SB_BOTTOM, 0);
  source.lines.back() += std::string(30, '+');
  view->SourceGrew();
  Pump();
  EXPECT_EQ(view->FMaxLineLength, 38);
  EXPECT_TRUE(ClientPixels().pixels == AsLines(source.lines, 145).pixels);
}

TEST_F(ViewerSource, AFreshStartMeasuresAnewAndShowsTheTop) {
  Show(Numbered(100));
  view->ScrollTo(0, 50);
  Drag(Cell(1, 1), Cell(1, 3));
  source.lines = {"new"};
  view->SourceRestarted();
  Pump();
  EXPECT_EQ(view->FTopLine, 0);
  EXPECT_EQ(view->FMaxLineLength, 3);
  EXPECT_FALSE(view->FHasSelection);
  EXPECT_TRUE(ClientPixels().pixels == AsLines({"new"}, 0).pixels);
}

TEST_F(ViewerSource, PageMarkersAreRowsOfTheirOwnThatNothingStores) {
  const std::vector<std::string> text = Numbered(100);
  Show(text);
  view->SetShowPages(true);
  Pump();
  EXPECT_EQ(view->Lines()->Count(), 0) << "no copy of the text, no markers stored";
  EXPECT_EQ(source.lines, text);
  EXPECT_EQ(view->FVScrollMax, 103 - 10) << "markers at rows 0, 45 and 90";
  // At every place it looks as the stored markers of Lines look there.
  for (int top : {0, 40, 88}) {
    SCOPED_TRACE(top);
    view->ScrollTo(0, top);
    Pump();
    const headless::Image shown = ClientPixels();
    EXPECT_TRUE(shown.pixels == AsLines(text, top).pixels);
    view->ScrollTo(0, top);
  }
  // Positions stay in source lines: row 46 is line 44, the marker row 45 stands for it too.
  view->ScrollTo(0, 40);
  EXPECT_EQ(view->TopLine(), 39);
  Drag(Cell(4, 1), Cell(6, 7));
  EXPECT_EQ(Copied(), "line 43\r\nline 44\r\n");
  // Lines added at the end keep the view there; scrolled up, it stays.
  view->ScrollBy(1, SB_BOTTOM, 0);
  Append(Numbered(40, 100));
  EXPECT_TRUE(view->AtEnd());
  EXPECT_EQ(view->FTopLine, 140 + 140 / 44 + 1 - 10);
  view->ScrollTo(0, 20);
  Append(Numbered(40, 140));
  EXPECT_EQ(view->FTopLine, 20);
  // Toggling keeps the top line in view.
  view->ScrollTo(0, 50);
  const int top = view->TopLine();
  view->SetShowPages(false);
  EXPECT_EQ(view->TopLine(), top);
  EXPECT_EQ(view->FTopLine, top);
  view->SetShowPages(true);
  EXPECT_EQ(view->TopLine(), top);
}

TEST_F(ViewerSource, TheGutterNumbersTheLinesAndTheTextMovesRightOfIt) {
  SetClientCells(20, 10);
  view->SetShowLineNumbers(true);
  Show(Numbered(20));
  const int gutter = 4 * view->FCharWidth; // three digits and a blank
  EXPECT_EQ(view->FPageCols, 16);
  const headless::Image numbered = ClientPixels();
  const headless::Image plainText = [&] {
    view->SetShowLineNumbers(false);
    Pump();
    headless::Image shot = ClientPixels();
    view->SetShowLineNumbers(true);
    Pump();
    return shot;
  }();
  bool textMoved = true, numbersShown = false;
  for (int y = 0; y < numbered.height; ++y) {
    for (int x = gutter; x < numbered.width; ++x)
      textMoved = textMoved && numbered.At(x, y) == plainText.At(x - gutter, y);
    for (int x = 0; x < gutter; ++x)
      numbersShown = numbersShown || numbered.At(x, y) == 0x808080;
  }
  EXPECT_TRUE(textMoved);
  EXPECT_TRUE(numbersShown);
  // The mouse counts columns from the text, not from the window's edge.
  Drag(Screen(gutter + 3, 8), Screen(gutter + 3 * 6 + 3, 8));
  EXPECT_EQ(Copied(), "line\r\n");
}

TEST_F(ViewerSource, ARangeIsSelectedAndScrolledIntoView) {
  std::vector<std::string> lines = Numbered(1000);
  lines[500] = std::string(60, '.') + "match" + "\x1b[31m";
  view->SetSelectShownText(true);
  Show(lines);
  view->SelectRange(500, 61, 65);
  EXPECT_LE(view->TopLine(), 500);
  EXPECT_GT(view->TopLine() + 10, 500);
  EXPECT_LE(view->FLeftCol, 60);
  EXPECT_GE(view->FLeftCol + view->FPageCols, 65);
  EXPECT_EQ(Copied(), "match\r\n");
  // A range already in view moves nothing.
  const int top = view->FTopLine, left = view->FLeftCol;
  view->SelectRange(view->TopLine() + 1, 50, 52);
  EXPECT_EQ(view->FTopLine, top);
  EXPECT_EQ(view->FLeftCol, left);
}

TEST_F(ViewerSource, TheOwnerNamesTheRangesToTintOnEachLine) {
  view->SetSelectShownText(true);
  Show({"ab\x1b[31mcdef", "plain"});
  const headless::Image untinted = ClientPixels();
  std::vector<int> asked;
  view->OnLineTints = [&](TObject*, int Line, std::vector<TAnsiColumns>& Ranges) {
    asked.push_back(Line);
    if (Line == 0) Ranges.push_back({8, 9}); // "cd", after the escape
  };
  view->Repaint();
  Pump();
  EXPECT_EQ(asked, (std::vector<int>{0, 1}));
  const headless::Image tinted = ClientPixels();
  for (int y = 0; y < tinted.height; ++y)
    for (int x = 0; x < tinted.width; ++x) {
      const bool inRange = y < 16 && x >= 2 * 6 && x < 4 * 6;
      const uint32_t want = inRange ? untinted.At(x, y) & 0xFFFF00 : untinted.At(x, y);
      ASSERT_EQ(tinted.At(x, y), want) << x << "," << y;
    }
  view->OnLineTints = nullptr;
  view->Repaint();
  Pump();
  EXPECT_TRUE(ClientPixels().pixels == untinted.pixels) << "no hook, no tint";
}

TEST_F(ViewerSource, ThePositionIsToldWhenItChanges) {
  std::vector<std::tuple<int, int, bool>> told;
  view->OnPositionChange = [&](TObject*) {
    told.emplace_back(view->TopLine(), view->LineCount(), view->AtEnd());
  };
  Show(Numbered(100));
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told.back(), std::make_tuple(0, 100, false));
  told.clear();
  view->ScrollBy(1, SB_LINEDOWN, 0);
  view->ScrollBy(1, SB_BOTTOM, 0);
  Append(Numbered(3, 100));
  view->ScrollBy(1, SB_ENDSCROLL, 0);
  EXPECT_EQ(told, (std::vector<std::tuple<int, int, bool>>{
                      {1, 100, false}, {90, 100, true}, {93, 103, true}}));
}

} // namespace
