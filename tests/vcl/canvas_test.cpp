#include "vcl/canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <windows.h>

#include "support/memory_surface.h"

namespace {

// A canvas over a memory surface whose pixels the test reads directly.
class Surface : public testsupport::MemorySurface {
public:
  Surface(int w, int h) : MemorySurface(w, h) { canvas.SetHandle(dc); }
  ~Surface() { canvas.SetHandle(nullptr); }
  TCanvas canvas;
};

TEST(Canvas, FillRectAndRectangleUseBrushAndPen) {
  Surface s(20, 20);
  s.canvas.Brush()->SetColor(clRed);
  s.canvas.FillRect(Rect(0, 0, 20, 20));
  EXPECT_EQ(s.At(19, 19), 0xFF0000u);

  s.canvas.Brush()->SetColor(clBlue);
  s.canvas.Pen()->SetColor(clLime);
  s.canvas.Rectangle(2, 2, 10, 10);
  EXPECT_EQ(s.At(2, 2), 0x00FF00u);   // outline
  EXPECT_EQ(s.At(5, 5), 0x0000FFu);   // inside
  EXPECT_EQ(s.At(10, 10), 0xFF0000u); // right and bottom edges excluded

  s.canvas.Brush()->SetStyle(bsClear);
  s.canvas.Pen()->SetColor(clBlack);
  s.canvas.Rectangle(1, 1, 12, 12);
  EXPECT_EQ(s.At(1, 1), 0x000000u);
  EXPECT_EQ(s.At(5, 5), 0x0000FFu); // a clear brush leaves the inside alone
}

TEST(Canvas, CopyRectHonoursTheCopyMode) {
  Surface src(4, 4), dst(4, 4);
  src.canvas.Brush()->SetColor(MakeTColor(0x0F0F0F));
  src.canvas.FillRect(Rect(0, 0, 4, 4));
  dst.canvas.Brush()->SetColor(MakeTColor(0x3030F0));
  dst.canvas.FillRect(Rect(0, 0, 4, 4));
  dst.canvas.SetCopyMode(cmSrcAnd);
  dst.canvas.CopyRect(Rect(0, 0, 2, 2), &src.canvas, Rect(0, 0, 2, 2));
  EXPECT_EQ(dst.At(0, 0), 0x00F0F0Fu & 0xF03030u);
  EXPECT_EQ(dst.At(3, 3), 0xF03030u);
}

TEST(Canvas, ChangingAttributesWhileSelectedIsSafe) {
  Surface s(8, 8);
  for (TColor c : {clRed, clGreen, clBlue}) {
    s.canvas.Brush()->SetColor(c);
    s.canvas.FillRect(Rect(0, 0, 8, 8));
    s.canvas.Font()->SetColor(c);
    s.canvas.Pen()->SetWidth(1);
  }
  EXPECT_EQ(s.At(4, 4), 0x0000FFu);
}

} // namespace

namespace {

TEST(Canvas, TextIsMeasuredAndDrawnInTheFontColour) {
  Surface s(80, 30);
  s.canvas.Brush()->SetColor(clWhite);
  s.canvas.FillRect(Rect(0, 0, 80, 30));
  s.canvas.Font()->SetName("MS Sans Serif");
  s.canvas.Font()->SetHeight(-11);
  s.canvas.Font()->SetColor(clRed);
  int narrow = s.canvas.TextWidth("i");
  int wide = s.canvas.TextWidth("WWW");
  EXPECT_GT(wide, 3 * narrow);
  EXPECT_GE(s.canvas.TextHeight("Wg"), 11);
  EXPECT_EQ(s.canvas.TextWidth(""), 0);

  s.canvas.Brush()->SetStyle(bsClear);
  s.canvas.TextOut(2, 2, "WWW");
  bool red = false, outside = false;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 80; ++x) {
      uint32_t p = s.At(x, y);
      if (p == 0xFFFFFF) continue;
      if (x >= 2 + wide || y >= 2 + s.canvas.TextHeight("W")) outside = true;
      // Anti-aliased edges blend towards white; the core of a stroke is pure red.
      if (p == 0xFF0000) red = true;
    }
  EXPECT_TRUE(red);
  EXPECT_FALSE(outside);
}

} // namespace

namespace {

// The pixels of one colour in columns x0..x1: how many, and one past the lowest row.
struct Ink {
  int count = 0, bottom = 0;
};
Ink InkIn(const Surface& s, int x0, int x1, int h, uint32_t colour) {
  Ink ink;
  for (int y = 0; y < h; ++y)
    for (int x = x0; x < x1; ++x)
      if (s.At(x, y) == colour) {
        ++ink.count;
        ink.bottom = y + 1;
      }
  return ink;
}

// Drawing straight on the handle sees what the canvas holds now, also after a change.
TEST(Canvas, TheHandleComesWithTheCurrentFontColoursBrushAndPen) {
  Surface s(120, 40);
  s.canvas.Font()->SetName("Courier New");
  s.canvas.Font()->SetHeight(-12);
  s.canvas.Font()->SetColor(clRed);
  s.canvas.Brush()->SetColor(clBlue);
  TabbedTextOutA(s.canvas.Handle(), 0, 0, "MMMM", 4, 0, nullptr, 0);
  Ink small = InkIn(s, 0, 60, 40, 0xFF0000);
  EXPECT_GT(small.count, 10) << "the font colour";
  EXPECT_GT(InkIn(s, 0, 60, 40, 0x0000FF).count, 50) << "an opaque brush fills the cells";

  // A bigger font and a clear brush after the handle was taken: asking again brings them.
  s.canvas.Font()->SetHeight(-24);
  s.canvas.Brush()->SetStyle(bsClear);
  TabbedTextOutA(s.canvas.Handle(), 60, 0, "MMMM", 4, 0, nullptr, 0);
  EXPECT_EQ(InkIn(s, 60, 120, 40, 0x0000FF).count, 0) << "a clear brush draws no cells";
  EXPECT_GT(InkIn(s, 60, 120, 40, 0xFF0000).bottom, small.bottom + 4) << "the new font";

  s.canvas.Pen()->SetColor(clLime);
  s.canvas.Brush()->SetStyle(bsSolid);
  s.canvas.Brush()->SetColor(clYellow);
  ::Rectangle(s.canvas.Handle(), 0, 30, 10, 40);
  EXPECT_EQ(s.At(0, 30), 0x00FF00u);
  EXPECT_EQ(s.At(5, 35), 0xFFFF00u);
}

} // namespace
