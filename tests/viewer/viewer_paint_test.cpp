// Painting the rows: the selection tint as an AND with the select colour in the cells of the
// table, the band that a drag clears between the previous and the new end, the selection ends
// back in their stored order, the frame, and the rows that are not drawn.
#include <gtest/gtest.h>

#include "viewer_paint_fixture.h"

namespace {

constexpr uint32_t kTeal = 0x008080;    // the select colour, 0x00RRGGBB
constexpr uint32_t kPicture = 0xC070C0; // tinted it gives 0x000080: unlike teal and white

class ViewerSelectionPaint : public ViewerPaint {
protected:
  void Select(int startLine, int startCol, int endLine, int endCol, int prevEndLine) {
    view->FSelStartLine = startLine;
    view->FSelStartCol = startCol;
    view->FSelEndLine = endLine;
    view->FSelEndCol = endCol;
    view->FPrevSelEndLine = prevEndLine;
  }
  // What each row shows at pixel column x, a letter a row: P the picture, p the picture
  // tinted, W white, w white tinted (teal).
  std::string RowKinds(const headless::Image& shot, int x) {
    std::string kinds;
    for (int row = 0; row < shot.height / lh; ++row) {
      uint32_t pixel = shot.At(x, row * lh + lh / 2);
      kinds += pixel == kPicture             ? 'P'
               : pixel == (kPicture & kTeal) ? 'p'
               : pixel == 0xFFFFFF           ? 'W'
               : pixel == kTeal              ? 'w'
                                             : '?';
    }
    return kinds;
  }
};

TEST_F(ViewerSelectionPaint, TheTintIsAnAndOverTheCellsOfTheSelection) {
  SetLines({"abcdefghij", "klmnopqrst", "uvw"});
  Pump();
  headless::Image plain = ClientPixels();
  // Where the tint lies, as x ranges of each row: 2 x 3 cells of text and the rest of row 0.
  auto tinted = [&](const std::vector<std::pair<int, int>>& spans) {
    std::vector<std::string> wrong;
    headless::Image shot = ClientPixels();
    for (int y = 0; y < shot.height; ++y)
      for (int x = 0; x < shot.width; ++x) {
        int row = y / lh;
        bool in = row < int(spans.size()) && x >= spans[row].first && x < spans[row].second;
        uint32_t want = in ? plain.At(x, y) & kTeal : plain.At(x, y);
        if (shot.At(x, y) != want && wrong.size() < 5)
          wrong.push_back(std::to_string(x) + "," + std::to_string(y));
      }
    return wrong;
  };
  int width = view->Width();

  // One line, columns 3 to 7, dragged either way.
  view->FHasSelection = true;
  Select(0, 3, 0, 7, 0);
  view->Repaint();
  EXPECT_EQ(tinted({{2 * cw, 7 * cw}}), none);
  Select(0, 7, 0, 3, 0);
  view->Repaint();
  EXPECT_EQ(tinted({{2 * cw, 7 * cw}}), none);
  EXPECT_EQ(view->FSelStartCol, 7) << "the anchor stays where the mouse went down";
  EXPECT_EQ(view->FSelEndCol, 3);

  // Over three rows: the start row to the right edge, the middle whole, the end row to its end.
  Select(2, 5, 0, 3, 2);
  view->Repaint();
  EXPECT_EQ(tinted({{2 * cw, width}, {0, width}, {0, 5 * cw}}), none);
  EXPECT_EQ(view->FSelStartLine, 2);
  EXPECT_EQ(view->FSelEndLine, 0);

  // Drawn again over the screen, as a drag does, it looks the same: twice is once.
  view->PaintLinesOnScreen();
  view->PaintLinesOnScreen();
  EXPECT_EQ(tinted({{2 * cw, width}, {0, width}, {0, 5 * cw}}), none);

  // A start right of the view's width tints nothing on its row.
  Select(0, kCols + 2, 1, 2, 1);
  view->Repaint();
  EXPECT_EQ(tinted({{0, 0}, {0, 2 * cw}}), none);
}

TEST_F(ViewerSelectionPaint, ADragClearsTheBandBetweenThePreviousAndTheNewEnd) {
  SetClientCells(kCols, 10);
  UsePaleTile(kPicture);
  SetLines(std::vector<std::string>(12, ""));
  Pump();
  ASSERT_EQ(RowKinds(ClientPixels(), 0), "PPPPPPPPPP");
  view->FSelecting = true;

  // Anchor on row 2; the end moves from row 8 up to row 5: rows 5 to 8 are cleared.
  Select(2, 1, 5, 4, 8);
  view->PaintLinesOnScreen();
  headless::Image shot = ClientPixels();
  EXPECT_EQ(RowKinds(shot, 0), "PPpppwWWWP");
  EXPECT_EQ(RowKinds(shot, 4 * cw), "PPpppWWWWP") << "the end row is tinted to its column";

  // From row 5 down to row 8 over a fresh picture: rows 4 to 7 are cleared, row 8 is not.
  view->FSelecting = false;
  view->Repaint();
  view->FSelecting = true;
  Select(2, 1, 8, 4, 5);
  view->PaintLinesOnScreen();
  EXPECT_EQ(RowKinds(ClientPixels(), 0), "PPppwwwwpP");
}

TEST_F(ViewerSelectionPaint, ScrolledRightTintAndBandEndAtTheWidthInTextCoordinates) {
  UsePaleTile(kPicture);
  SetLines(std::vector<std::string>(6, std::string(60, ' ')));
  view->ScrollTo(5, 0);
  view->Repaint();
  view->FSelecting = true;
  Select(0, 1, 2, 3, 2); // row 1 whole; the band is row 2
  view->PaintLinesOnScreen();
  headless::Image shot = ClientPixels();
  int edge = view->Width() - 5 * cw;
  EXPECT_EQ(RowKinds(shot, edge - 1), "ppWPPP");
  EXPECT_EQ(RowKinds(shot, edge), "PPPPPP");
}

TEST_F(ViewerSelectionPaint, TheFrameStaysAndRowsPastTheTextKeepTheBackground) {
  UsePaleTile(kPicture);
  view->SetBorderStyle(bsSingle);
  SetLines({});
  Pump();
  headless::Image empty = ClientPixels();
  int w = empty.width, h = empty.height;
  EXPECT_EQ(empty.At(0, 0), 0u);
  EXPECT_EQ(empty.At(w - 1, h - 1), 0u);
  EXPECT_EQ(empty.At(w / 2, h / 2), kPicture) << "over a picture the frame is hollow";

  // Without a picture it is filled with the view's colour; scrolled, it does not move.
  view->SetBackgroundStyle(bsNoBitmap);
  view->SetColor(clYellow);
  SetLines({std::string(60, 'x'), "y"});
  view->ScrollTo(3, 0);
  view->Repaint();
  headless::Image shot = ClientPixels();
  EXPECT_EQ(shot.At(0, h / 2), 0u);
  EXPECT_EQ(shot.At(w / 2, 2 * lh + lh / 2), 0xFFFF00u) << "below the last line";

  // A partly shown row at the bottom is not drawn.
  view->SetBorderStyle(bsNone);
  view->SetColor(clWhite);
  view->SetBounds(0, 0, kCols * cw, lh + lh / 2);
  SetLines({"x", std::string(kCols, 'W')});
  Pump();
  headless::Image half = ClientPixels();
  int ink = 0;
  for (int y = lh; y < half.height; ++y)
    for (int x = 0; x < half.width; ++x)
      ink += half.At(x, y) != 0xFFFFFF;
  EXPECT_EQ(ink, 0);
}

} // namespace
