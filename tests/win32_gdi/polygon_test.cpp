/*
 * Draws ellipses, polygons and polylines into a MemoryCanvas and checks properties of the result
 * rather than exact pixel lists: symmetry, which fill rule was used, a pixel count close to the
 * true area, and equality with an equivalent drawing. The last test copies a small hand-built
 * 24-bit DIB in with StretchDIBits and back out with GetDIBits, then compares the bytes.
 */
#include <cstring>

#include "gdi_fixture.h"

namespace {

using gdi_test::MemoryCanvas;

const COLORREF kWhite = RGB(255, 255, 255), kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255);

void UsePenAndBrush(HDC dc, COLORREF pen, COLORREF brush) {
  // SelectObject returns the object it replaced, and that object is deleted at once.
  DeleteObject(SelectObject(dc, CreatePen(PS_SOLID, 1, pen)));
  DeleteObject(SelectObject(dc, CreateSolidBrush(brush)));
}

TEST(Ellipse, OutlinedFilledSymmetricAndInsideItsBox) {
  for (RECT box : {RECT{2, 3, 14, 15}, RECT{1, 1, 20, 9}}) {
    MemoryCanvas c(24, 20);
    UsePenAndBrush(c.dc(), kRed, kBlue);
    Ellipse(c.dc(), box.left, box.top, box.right, box.bottom);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 24; ++x) {
        // The box excludes its right and bottom edges, so nothing at x = box.right or y =
        // box.bottom may be painted.
        const bool in_box = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
        if (!in_box) {
          ASSERT_EQ(c.At(x, y), kWhite) << x << "," << y;
        } else {
          // Mirror images across both axes of the box match.
          const int mx = box.left + box.right - 1 - x, my = box.top + box.bottom - 1 - y;
          ASSERT_EQ(c.At(x, y), c.At(mx, y)) << x << "," << y;
          ASSERT_EQ(c.At(x, y), c.At(x, my)) << x << "," << y;
        }
      }
    // For box {2, 3, 14, 15} the centre is (8, 9).
    const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
    EXPECT_EQ(c.At(cx, cy), kBlue);
    EXPECT_EQ(c.At(cx, box.top), kRed);         // touches the top edge
    EXPECT_EQ(c.At(box.left, cy), kRed);        // and the left edge
    EXPECT_EQ(c.At(box.left, box.top), kWhite); // but not the corners
    // The outline closes: walking right from the centre meets red before white.
    int x = cx;
    while (c.At(x, cy) == kBlue)
      ++x;
    EXPECT_EQ(c.At(x, cy), kRed);
    // Selecting stock objects returns the created pen and brush, so they are deleted before the
    // canvas goes away.
    DeleteObject(SelectObject(c.dc(), GetStockObject(BLACK_PEN)));
    DeleteObject(SelectObject(c.dc(), GetStockObject(WHITE_BRUSH)));
  }
}

TEST(Polygon, FillsByTheSelectedRuleAndOutlines) {
  // A five-pointed star drawn in one stroke: its centre is inside twice.
  const POINT star[] = {{20, 2}, {32, 36}, {2, 14}, {38, 14}, {8, 36}};
  for (int mode : {ALTERNATE, WINDING}) {
    MemoryCanvas c(40, 40);
    UsePenAndBrush(c.dc(), kRed, kBlue);
    // SetPolyFillMode returns the previous mode, so each fresh canvas must start in ALTERNATE.
    EXPECT_EQ(SetPolyFillMode(c.dc(), mode), ALTERNATE);
    Polygon(c.dc(), star, 5);
    // The centre has winding number 2: ALTERNATE leaves even counts unfilled, while WINDING fills
    // any count other than zero.
    EXPECT_EQ(c.At(20, 20), mode == WINDING ? kBlue : kWhite) << mode;
    EXPECT_EQ(c.At(20, 8), kBlue) << "a point of the star";
    EXPECT_EQ(c.At(20, 2), kRed) << "a vertex";
    EXPECT_EQ(c.At(2, 2), kWhite);
    DeleteObject(SelectObject(c.dc(), GetStockObject(BLACK_PEN)));
    DeleteObject(SelectObject(c.dc(), GetStockObject(WHITE_BRUSH)));
  }
}

TEST(Polygon, RightTriangleCoversHalfItsSquare) {
  MemoryCanvas c(30, 30);
  SelectObject(c.dc(), GetStockObject(NULL_PEN));
  SelectObject(c.dc(), GetStockObject(BLACK_BRUSH));
  const POINT tri[] = {{0, 0}, {20, 0}, {0, 20}};
  Polygon(c.dc(), tri, 3);
  const int filled = c.Count(RGB(0, 0, 0));
  // The triangle's area is 20 * 20 / 2 = 200, and the tolerance of 20 allows for how edge pixels
  // are rounded.
  EXPECT_NEAR(filled, 200, 20);
  EXPECT_EQ(c.At(1, 1), RGB(0, 0, 0));
  // (15, 15) lies beyond the hypotenuse x + y = 20.
  EXPECT_EQ(c.At(15, 15), kWhite);
}

TEST(Polyline, IsTheSameAsLineToFromPointToPoint) {
  const POINT pts[] = {{1, 1}, {10, 4}, {3, 12}, {14, 14}};
  MemoryCanvas a(16, 16), b(16, 16);
  // Both canvases use their default pen on white paper, so any difference comes from Polyline
  // itself.
  Polyline(a.dc(), pts, 4);
  MoveToEx(b.dc(), pts[0].x, pts[0].y, nullptr);
  for (int i = 1; i < 4; ++i)
    LineTo(b.dc(), pts[i].x, pts[i].y);
  EXPECT_EQ(a.Snapshot(), b.Snapshot());
  EXPECT_GT(a.Count(RGB(0, 0, 0)), 25);
}

TEST(DibTransfer, StretchDIBitsAndGetDIBitsRoundTrip) {
  // A 3 x 2 bottom-up 24-bit DIB: rows are padded to 12 bytes, the bottom row comes first.
  const uint8_t bottom_row[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0};
  const uint8_t top_row[12] = {10, 20, 30, 40, 50, 60, 70, 80, 90, 0, 0, 0};
  uint8_t dib[24];
  std::memcpy(dib, bottom_row, 12);
  std::memcpy(dib + 12, top_row, 12);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = 3;
  bi.bmiHeader.biHeight = 2;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 24;
  bi.bmiHeader.biCompression = BI_RGB;
  MemoryCanvas c(3, 2);
  // StretchDIBits returns the number of scan lines copied, here both.
  EXPECT_EQ(StretchDIBits(c.dc(), 0, 0, 3, 2, 0, 0, 3, 2, dib, &bi, DIB_RGB_COLORS, SRCCOPY), 2);
  // Canvas row 0 comes from top_row, the second row in memory, whose first pixel is bytes 10, 20,
  // 30.
  EXPECT_EQ(c.At(0, 0), RGB(30, 20, 10)); // bytes are blue, green, red
  // (2, 1) is the last pixel of bottom_row, made of bytes 7, 8, 9.
  EXPECT_EQ(c.At(2, 1), RGB(9, 8, 7));
  // The source rectangle of a bottom-up DIB counts from its bottom: row 0 is the bottom.
  MemoryCanvas one(3, 1);
  StretchDIBits(one.dc(), 0, 0, 3, 1, 0, 0, 3, 1, dib, &bi, DIB_RGB_COLORS, SRCCOPY);
  // The one-row copy therefore takes bottom_row, whose first pixel is bytes 1, 2, 3.
  EXPECT_EQ(one.At(0, 0), RGB(3, 2, 1));

  BITMAPINFO q{};
  q.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  // With no buffer and zero lines, GetDIBits only fills in q's header with the bitmap's format.
  EXPECT_EQ(GetDIBits(c.dc(), c.bitmap(), 0, 0, nullptr, &q, DIB_RGB_COLORS), 2);
  EXPECT_EQ(q.bmiHeader.biWidth, 3);
  EXPECT_EQ(q.bmiHeader.biBitCount, 32);
  q.bmiHeader.biBitCount = 24;
  q.bmiHeader.biHeight = 2; // ask for bottom-up rows
  uint8_t back[24] = {};
  // Converting the 32-bit canvas back to 24-bit bottom-up rows with 12-byte padding must reproduce
  // dib byte for byte, zero padding included.
  EXPECT_EQ(GetDIBits(c.dc(), c.bitmap(), 0, 2, back, &q, DIB_RGB_COLORS), 2);
  EXPECT_EQ(0, std::memcmp(back, dib, sizeof back));
  EXPECT_EQ(GetDeviceCaps(c.dc(), LOGPIXELSY), 96);
  EXPECT_EQ(GetDeviceCaps(c.dc(), BITSPIXEL), 32);
}

} // namespace
