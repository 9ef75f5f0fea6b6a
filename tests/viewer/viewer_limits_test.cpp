// The viewer at the edges of its numbers: a longest line, a scroll position, a selection end or
// a top line near the largest int, as a text of gigabytes would give. Every product and sum is
// worked out in 64 bits and brought back into the range of the platform's 32-bit calls, so
// nothing overflows (the sanitizer run stops at any signed overflow) and what shows is right.
// The fields are set directly: no test here needs a text that large.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "vcl/clipbrd.h"
#include "viewer_fixture.h"
#include "win32/gdi/metrics_seam.h"

namespace {

class ViewerLimits : public ViewerTest {
protected:
  void SetUp() override {
    ViewerTest::SetUp();
    UseSixBySixteenFont();
    SetClientCells(20, 10);
  }
  // A longest line as long as the numbers go, measured as if it had been read.
  void HugeLines(int longest = INT_MAX) {
    view->FMaxLineLength = longest;
    view->UpdateLayout();
  }
  bool AllWhite() {
    headless::Image shot = ClientPixels();
    for (uint32_t p : shot.pixels)
      if (p != 0xFFFFFF) return false;
    return true;
  }
  // A client point in screen coordinates.
  POINT Screen(int x, int y) {
    POINT p{x, y};
    ClientToScreen(view->Handle(), &p);
    return p;
  }
};

TEST_F(ViewerLimits, TheHorizontalRangeOfAHugeLineIsWorkedOutIn64Bits) {
  SetLines({"x"});
  HugeLines(1'000'000'000);
  EXPECT_EQ(view->FHScrollMax, 1'250'000'000 - 20) << "a quarter more than the line, exactly";
  HugeLines(INT_MAX);
  EXPECT_EQ(view->FHScrollMax, INT_MAX) << "held at the largest int";
  view->SetBorderStyle(bsSingle);
  view->UpdateLayout();
  EXPECT_EQ(view->FHScrollMax, INT_MAX) << "the frame's extra column does not wrap it";
}

TEST_F(ViewerLimits, AViewScrolledFarRightShowsNothingOfAShortLine) {
  SetLines({"xxxxxxxxxx", "x@y"});
  HugeLines();
  // 715 827 882 columns of 6 pixels are 2^32 - 4 pixels: in 32 bits the text would come back.
  for (int col : {715'827'882, 357'913'941, INT_MAX}) {
    SCOPED_TRACE(col);
    view->ScrollTo(col, 0);
    ASSERT_EQ(view->FLeftCol, col);
    view->Invalidate();
    Pump();
    EXPECT_TRUE(AllWhite());
    std::vector<std::string> links;
    view->OnLinkClicked = [&](TObject*, const std::string& link) { links.push_back(link); };
    for (int x = 0; x < 120; x += 3)
      view->DoLinkClick(x, 16 + 8);
    view->OnLinkClicked = nullptr;
    EXPECT_TRUE(links.empty()) << links.front();
    view->ScrollTo(0, 0);
  }
}

TEST_F(ViewerLimits, TheKeysStopAtTheFarEndsOfTheRange) {
  SetLines({"x"});
  HugeLines();
  view->SetFocus();
  view->ScrollTo(INT_MAX, 0);
  headless::PressKey(VK_RIGHT);
  Pump();
  EXPECT_EQ(view->FLeftCol, INT_MAX) << "a column right";
  headless::PressKeyWith(VK_CONTROL, VK_RIGHT);
  Pump();
  EXPECT_EQ(view->FLeftCol, INT_MAX) << "a page right";
  view->ScrollBy(0, SB_THUMBPOSITION, INT_MIN);
  EXPECT_EQ(view->FLeftCol, 0);
}

TEST_F(ViewerLimits, APointMapsToTheLargestLineAndColumnWithoutWrapping) {
  SetLines({"abc", "def"});
  view->FTopLine = INT_MAX - 3;
  view->FLeftCol = INT_MAX - 2;
  headless::MouseMove(Screen(20 * 6 - 1, 10 * 16 - 1));
  headless::MouseDown(Screen(20 * 6 - 1, 10 * 16 - 1));
  Pump();
  EXPECT_TRUE(view->FSelecting);
  EXPECT_EQ(view->FSelStartLine, INT_MAX);
  EXPECT_EQ(view->FSelStartCol, INT_MAX);
  headless::MouseUp(Screen(20 * 6 - 1, 10 * 16 - 1));
  Pump();
  view->FTopLine = 0;
  view->FLeftCol = 0;
}

TEST_F(ViewerLimits, SelectionEndsAtTheEdgesPaintAndCopyWithoutWrapping) {
  SetLines({"abcdef", "ghijkl", "mnopqr"});
  Pump();
  view->FHasSelection = true;
  struct Case {
    int startLine, startCol, endLine, endCol, previousEnd;
    const char* copied;
  } cases[] = {
      {0, INT_MIN, 0, INT_MAX, 0, "abcdef\r\n"},
      {0, INT_MAX, 2, INT_MAX, 0, "\r\nghijkl\r\nmnopqr\r\n"},
      {1, 2, INT_MAX, 1, INT_MIN, "hijkl\r\nm\r\n"},
      {0, 1, 0, 3, INT_MAX, "abc\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.startLine << ":" << c.startCol << " - " << c.endLine << ":" << c.endCol);
    view->FSelStartLine = c.startLine;
    view->FSelStartCol = c.startCol;
    view->FSelEndLine = c.endLine;
    view->FSelEndCol = c.endCol;
    view->FPrevSelEndLine = c.previousEnd;
    view->Invalidate();
    Pump();
    view->PaintLinesOnScreen();
    headless::Clipboard().reset();
    view->CopyToClipboard();
    ASSERT_TRUE(headless::Clipboard().has_value());
    EXPECT_EQ(*headless::Clipboard(), c.copied);
  }
  // The first case tints the whole first row from the left edge: its paper is teal.
  view->FSelStartLine = 0;
  view->FSelStartCol = INT_MIN;
  view->FSelEndLine = 0;
  view->FSelEndCol = INT_MAX;
  view->Invalidate();
  Pump();
  headless::Image shot = ClientPixels();
  EXPECT_EQ(shot.At(0, 0), 0x008080u);
  EXPECT_EQ(shot.At(20 * 6 - 1, 15), 0x008080u);
  EXPECT_EQ(shot.At(0, 16), 0xFFFFFFu);
}

TEST_F(ViewerLimits, TilesThatScrollWithTheTextKeepTheirPlaceFarOut) {
  // A tile of 7 x 5 pixels, one colour per column and row, to tell its offset.
  std::vector<uint32_t> pixels;
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x)
      pixels.push_back(static_cast<uint32_t>(0x100000 * (x + 1) + 0x100 * (y + 1)));
  TBitmap tile;
  tile.SetPixels(7, 5, pixels.data());
  view->SetBackgroundBitmap(&tile);
  view->SetBackgroundStyle(bsTiledAndScrolled);
  SetLines({});
  HugeLines();
  view->FVScrollMax = INT_MAX;
  const int col = 715'827'882, line = INT_MAX - 7;
  view->ScrollTo(col, line);
  ASSERT_EQ(view->FLeftCol, col);
  ASSERT_EQ(view->FTopLine, line);
  view->Invalidate();
  Pump();
  // Client pixel (x, y) shows tile pixel ((x + col * 6) mod 7, (y + line * 16) mod 5).
  const long long ox = static_cast<long long>(col) * 6 % 7;
  const long long oy = static_cast<long long>(line) * 16 % 5;
  headless::Image shot = ClientPixels();
  for (int y : {0, 1, 9, 80, 159})
    for (int x : {0, 3, 50, 119}) {
      SCOPED_TRACE(testing::Message() << x << "," << y);
      EXPECT_EQ(shot.At(x, y), pixels[static_cast<size_t>((y + oy) % 5 * 7 + (x + ox) % 7)]);
    }
}

} // namespace

namespace {

// Every font measures zero while one of these lives.
class ZeroFontMetrics {
public:
  ZeroFontMetrics()
      : old_(win32::SetTextMetricsSeam([](TEXTMETRICA& tm) { tm = TEXTMETRICA{}; })) {}
  ~ZeroFontMetrics() { win32::SetTextMetricsSeam(old_); }

private:
  win32::TextMetricsSeam old_;
};

TEST_F(ViewerLimits, AFontThatMeasuresZeroKeepsTheLastGoodCell) {
  SetLines({"abc x@y", "def", "ghi"});
  {
    ZeroFontMetrics zero;
    TFont font;
    font.SetName("Courier New");
    font.SetHeight(-20);
    view->SetFont(&font);
    EXPECT_EQ(view->FCharWidth, 6);
    EXPECT_EQ(view->FLineHeight, 16);
    EXPECT_EQ(view->FPageCols, 20);
    // Everything that divides by the cell: the layout, painting, the mouse, the keys.
    view->SetBounds(view->Left(), view->Top(), 77, 55);
    view->Invalidate();
    Pump();
    headless::Click(Screen(10, 10));
    Pump();
    EXPECT_EQ(view->FSelStartCol, 10 / 6 + 1);
    view->SetFocus();
    headless::PressKey(VK_NEXT);
    Pump();

    // A viewer made while fonts measure nothing has a cell of one pixel.
    auto* other = new TViewProbe(form);
    other->SetParent(form);
    EXPECT_EQ(other->FCharWidth, 1);
    EXPECT_EQ(other->FLineHeight, 1);
    other->SetBounds(300, 0, 50, 40);
    Pump();
    EXPECT_EQ(other->FPageCols, 50);
  }
  // Measured again once fonts measure something.
  UseSixBySixteenFont();
}

} // namespace
