/*
 * Checks basic GDI drawing calls on a MemoryCanvas against exact pixel expectations. It covers
 * rectangles with and without a pen or brush, FillRect given brush handles and system colour
 * values, line end points and the current position, raster operations through PatBlt and
 * InvertRect, and the dotted focus rectangle. Each test builds its own canvas, so no drawing state
 * carries from one test to the next.
 */
#include "gdi_fixture.h"

namespace {

using gdi_test::MemoryCanvas;

const COLORREF kWhite = RGB(255, 255, 255);

bool InRect(int x, int y, RECT r) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

TEST(Shapes, RectangleOutlinesWithPenFillsWithBrushAndExcludesRightBottom) {
  MemoryCanvas c(12, 12);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
  HGDIOBJ old_pen = SelectObject(c.dc(), pen), old_brush = SelectObject(c.dc(), brush);
  Rectangle(c.dc(), 2, 3, 9, 10);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      COLORREF want = kWhite;
      // The outline covers the rectangle except its right and bottom edges; the brush covers that
      // area inset by one pixel, {3, 4, 8, 9}.
      if (InRect(x, y, {2, 3, 9, 10})) want = RGB(255, 0, 0);
      if (InRect(x, y, {3, 4, 8, 9})) want = RGB(0, 0, 255);
      ASSERT_EQ(c.At(x, y), want) << x << "," << y;
    }
  SelectObject(c.dc(), old_pen);
  SelectObject(c.dc(), old_brush);
  DeleteObject(pen);
  DeleteObject(brush);
}

TEST(Shapes, RectangleWithNullPenOrNullBrush) {
  MemoryCanvas c(10, 10);
  SelectObject(c.dc(), GetStockObject(NULL_PEN));
  SelectObject(c.dc(), GetStockObject(BLACK_BRUSH));
  Rectangle(c.dc(), 1, 1, 6, 6); // without an outline the fill loses a row and a column
  // Without a pen the fill covers {1, 1, 5, 5}: 4 x 4 = 16 pixels.
  EXPECT_EQ(c.Count(RGB(0, 0, 0)), 16);
  EXPECT_EQ(c.At(4, 4), RGB(0, 0, 0));
  EXPECT_EQ(c.At(5, 5), kWhite);

  c.Fill(kWhite);
  SelectObject(c.dc(), GetStockObject(BLACK_PEN));
  SelectObject(c.dc(), GetStockObject(NULL_BRUSH));
  c.Set(4, 4, RGB(1, 2, 3));
  Rectangle(c.dc(), 1, 1, 8, 8);
  // The 7 x 7 outline of {1, 1, 8, 8} has 4 * 7 - 4 = 24 pixels, with each corner counted once.
  EXPECT_EQ(c.Count(RGB(0, 0, 0)), 7 * 4 - 4);
  EXPECT_EQ(c.At(4, 4), RGB(1, 2, 3)); // hollow inside
}

TEST(Shapes, FillRectTakesHandlesAndSystemColourValues) {
  MemoryCanvas c(6, 6);
  RECT r{1, 1, 3, 3};
  // A system colour index plus one, cast to HBRUSH, is accepted in place of a brush handle.
  EXPECT_TRUE(FillRect(c.dc(), &r, reinterpret_cast<HBRUSH>(COLOR_BTNSHADOW + 1)));
  EXPECT_EQ(c.At(1, 1), GetSysColor(COLOR_BTNSHADOW));
  r = {3, 3, 5, 5};
  EXPECT_TRUE(FillRect(c.dc(), &r, GetSysColorBrush(COLOR_INFOBK)));
  EXPECT_EQ(c.At(4, 4), RGB(255, 255, 225));
  EXPECT_EQ(c.At(5, 5), kWhite);
  // Only the first 2 x 2 fill has the shadow colour.
  EXPECT_EQ(c.Count(GetSysColor(COLOR_BTNSHADOW)), 4);
}

TEST(Shapes, LinesLeaveOutTheirLastPoint) {
  // A line's pixel count is the larger of its x and y distances, since the end point is left out.
  // For example, (9, 9) to (0, 3) spans 9 in x and draws 9 pixels; a zero-length line draws
  // nothing.
  struct Case {
    POINT from, to;
    int pixels;
  } cases[] = {
      {{1, 1}, {8, 1}, 7}, {{8, 2}, {1, 2}, 7}, {{3, 0}, {3, 9}, 9},
      {{0, 0}, {5, 5}, 5}, {{9, 9}, {0, 3}, 9}, {{4, 4}, {4, 4}, 0},
  };
  for (const Case& k : cases) {
    MemoryCanvas c(10, 10);
    MoveToEx(c.dc(), k.from.x, k.from.y, nullptr);
    LineTo(c.dc(), k.to.x, k.to.y);
    EXPECT_EQ(c.Count(RGB(0, 0, 0)), k.pixels) << k.from.x << "," << k.from.y;
    if (k.pixels) {
      EXPECT_EQ(c.At(k.from.x, k.from.y), RGB(0, 0, 0));
      EXPECT_EQ(c.At(k.to.x, k.to.y), kWhite);
    }
    POINT pos;
    // MoveToEx reports the old position, which LineTo must have left at its end point.
    MoveToEx(c.dc(), 0, 0, &pos);
    EXPECT_EQ(pos.x, k.to.x);
    EXPECT_EQ(pos.y, k.to.y);
  }
}

TEST(Shapes, PatBltAndInvertRect) {
  MemoryCanvas c(8, 8, RGB(0x10, 0x20, 0x30));
  HBRUSH b = CreateSolidBrush(RGB(0xFF, 0, 0));
  HGDIOBJ old = SelectObject(c.dc(), b);
  PatBlt(c.dc(), 1, 1, 3, 3, PATCOPY);
  PatBlt(c.dc(), 2, 2, 4, 4, PATINVERT);
  EXPECT_EQ(c.At(1, 1), RGB(0xFF, 0, 0));
  // PATINVERT XORs the brush into the canvas: inside the red square red ^ red gives black, and
  // outside it red 0x10 ^ 0xFF gives 0xEF.
  EXPECT_EQ(c.At(3, 3), RGB(0, 0, 0));
  EXPECT_EQ(c.At(5, 5), RGB(0xEF, 0x20, 0x30));
  EXPECT_FALSE(PatBlt(c.dc(), 0, 0, 2, 2, SRCCOPY)); // needs a source
  RECT r{0, 0, 8, 1};
  InvertRect(c.dc(), &r);
  // InvertRect flips every bit: 0x10, 0x20, 0x30 become 0xEF, 0xDF, 0xCF.
  EXPECT_EQ(c.At(7, 0), RGB(0xEF, 0xDF, 0xCF));
  SelectObject(c.dc(), old);
  DeleteObject(b);
}

TEST(Shapes, FocusRectIsDottedAndUndoneBySecondCall) {
  MemoryCanvas c(12, 10);
  RECT r{1, 1, 11, 9};
  DrawFocusRect(c.dc(), &r);
  int inverted = 0;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 12; ++x) {
      // The frame is the 10 x 8 rectangle minus its 8 x 6 inside: 80 - 48 = 32 pixels.
      const bool on_frame = InRect(x, y, r) && !InRect(x, y, {2, 2, 10, 8});
      if (c.At(x, y) == RGB(0, 0, 0)) {
        ++inverted;
        EXPECT_TRUE(on_frame) << x << "," << y;
        // On the top edge, no black pixel may have a black right-hand neighbour.
        EXPECT_NE(c.At(x + 1, y) == RGB(0, 0, 0) && y == 1, true) << "dots alternate";
      }
    }
  EXPECT_EQ(inverted, 16); // half of the 32 frame pixels
  DrawFocusRect(c.dc(), &r);
  // The second call inverts the same pixels again, restoring all 12 * 10 = 120 white pixels.
  EXPECT_EQ(c.Count(kWhite), 120);
}

} // namespace
