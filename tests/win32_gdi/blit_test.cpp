/*
 * Checks BitBlt and StretchBlt on memory canvases filled with position-derived colors, so each
 * destination pixel can be traced back to the exact source and destination pixel that made it.
 * Every raster operation in the table runs with and without a clip rectangle, against an
 * expectation computed from pattern, source and destination colors. Other tests cover a source
 * rectangle reaching outside its bitmap, the source DC's viewport origin, overlapping copies
 * within one bitmap, enlarging, shrinking under each stretch mode, and mirroring through a
 * negative width.
 */
#include <functional>

#include "gdi_fixture.h"

namespace {

using gdi_test::MemoryCanvas;

// A source and a destination whose every pixel differs, so each operation shows.
COLORREF SrcColor(int x, int y) {
  // Multipliers spread neighbouring pixels apart, so a copy from the wrong place shows as a wrong
  // color.
  return RGB(x * 37 % 256, y * 53 % 256, (x * y * 11) % 256);
}
COLORREF DstColor(int x, int y) {
  return RGB((y * 29) % 256, (x * 71) % 256, 0xA5);
}

// One raster operation and the color it should give from the brush color, the source pixel and the
// old destination pixel.
struct RopCase {
  const char* name;
  DWORD rop;
  std::function<COLORREF(COLORREF pattern, COLORREF src, COLORREF dst)> expect;
};

// Expectations work bitwise on COLORREF values; operations that invert mask with 0xFFFFFF so the
// byte above blue stays zero.
const RopCase kRops[] = {
    {"SRCCOPY", SRCCOPY, [](COLORREF, COLORREF s, COLORREF) { return s; }},
    {"SRCAND", SRCAND, [](COLORREF, COLORREF s, COLORREF d) { return s & d; }},
    {"SRCPAINT", SRCPAINT, [](COLORREF, COLORREF s, COLORREF d) { return s | d; }},
    {"SRCINVERT", SRCINVERT, [](COLORREF, COLORREF s, COLORREF d) { return s ^ d; }},
    {"NOTSRCCOPY", NOTSRCCOPY, [](COLORREF, COLORREF s, COLORREF) { return ~s & 0xFFFFFF; }},
    {"SRCERASE", SRCERASE, [](COLORREF, COLORREF s, COLORREF d) { return s & ~d & 0xFFFFFF; }},
    {"MERGECOPY", MERGECOPY, [](COLORREF p, COLORREF s, COLORREF) { return p & s; }},
    {"PATCOPY", PATCOPY, [](COLORREF p, COLORREF, COLORREF) { return p; }},
    {"PATINVERT", PATINVERT, [](COLORREF p, COLORREF, COLORREF d) { return p ^ d; }},
    {"DSTINVERT", DSTINVERT, [](COLORREF, COLORREF, COLORREF d) { return ~d & 0xFFFFFF; }},
    {"BLACKNESS", BLACKNESS, [](COLORREF, COLORREF, COLORREF) { return COLORREF(0); }},
    {"WHITENESS", WHITENESS, [](COLORREF, COLORREF, COLORREF) { return COLORREF(0xFFFFFF); }},
};

TEST(BitBlt, EveryOperationWithAndWithoutClipping) {
  const COLORREF pattern = RGB(0x3C, 0xC3, 0x5A);
  const RECT clip{3, 2, 9, 7};
  // Destination pixel (x, y) takes source pixel (x - 1, y + 3): the corner (2, 1) maps to (1, 4).
  const RECT blit{2, 1, 12, 9}; // destination; source starts at (1, 4)
  for (const RopCase& c : kRops) {
    for (bool clipped : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (clipped ? " clipped" : ""));
      MemoryCanvas src(16, 16), dst(16, 12);
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
          src.Set(x, y, SrcColor(x, y));
      for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x)
          dst.Set(x, y, DstColor(x, y));
      HBRUSH brush = CreateSolidBrush(pattern);
      HGDIOBJ old_brush = SelectObject(dst.dc(), brush);
      // With the default viewport the clip rectangle is in the same pixels as the checks below.
      if (clipped) IntersectClipRect(dst.dc(), clip.left, clip.top, clip.right, clip.bottom);
      ASSERT_TRUE(BitBlt(dst.dc(), blit.left, blit.top, blit.right - blit.left,
                         blit.bottom - blit.top, src.dc(), 1, 4, c.rop));
      for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x) {
          // A pixel changes only inside the blit rectangle, and when clipped only inside the clip
          // as well.
          bool inside = x >= blit.left && x < blit.right && y >= blit.top && y < blit.bottom;
          if (clipped)
            inside = inside && x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
          const COLORREF want =
              inside ? c.expect(pattern, SrcColor(x - 1, y + 3), DstColor(x, y)) : DstColor(x, y);
          ASSERT_EQ(dst.At(x, y), want) << "at " << x << "," << y;
        }
      SelectObject(dst.dc(), old_brush);
      DeleteObject(brush);
    }
  }
}

TEST(BitBlt, SourceOutsideItsBitmapLeavesTheDestination) {
  MemoryCanvas src(4, 4, RGB(255, 0, 0)), dst(8, 8, RGB(0, 0, 255));
  // Destination pixel x maps to source pixel x - 2, so only x 2 to 5 find a source pixel; the rest
  // keep their blue.
  BitBlt(dst.dc(), 0, 0, 8, 8, src.dc(), -2, -2, SRCCOPY);
  EXPECT_EQ(dst.At(1, 1), RGB(0, 0, 255));
  EXPECT_EQ(dst.At(2, 2), RGB(255, 0, 0));
  EXPECT_EQ(dst.At(5, 5), RGB(255, 0, 0));
  EXPECT_EQ(dst.At(6, 6), RGB(0, 0, 255));
}

TEST(BitBlt, SourceCoordinatesGoThroughTheSourceViewport) {
  MemoryCanvas src(8, 8), a(8, 8), b(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      src.Set(x, y, SrcColor(x, y));
  BitBlt(a.dc(), 0, 0, 4, 4, src.dc(), 3, 2, SRCCOPY);
  // The same source pixels are then reached through logical (1, 1), so both copies must match.
  SetViewportOrgEx(src.dc(), 2, 1, nullptr); // logical (1, 1) is now pixel (3, 2)
  BitBlt(b.dc(), 0, 0, 4, 4, src.dc(), 1, 1, SRCCOPY);
  EXPECT_EQ(a.Snapshot(), b.Snapshot());
  EXPECT_EQ(a.At(0, 0), SrcColor(3, 2));
}

TEST(BitBlt, OverlappingCopyInsideOneBitmapMovesPixelsIntact) {
  // Each shift moves a 6 x 6 block by 3 or 2 pixels, so source and destination overlap and the
  // copy must read every pixel before it is overwritten.
  for (POINT shift : {POINT{0, 3}, POINT{0, -3}, POINT{3, 0}, POINT{-3, 0}, POINT{2, 2}}) {
    MemoryCanvas c(12, 12);
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 12; ++x)
        c.Set(x, y, SrcColor(x, y));
    BitBlt(c.dc(), 3 + shift.x, 3 + shift.y, 6, 6, c.dc(), 3, 3, SRCCOPY);
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 6; ++x)
        ASSERT_EQ(c.At(3 + shift.x + x, 3 + shift.y + y), SrcColor(3 + x, 3 + y))
            << shift.x << "," << shift.y;
  }
}

TEST(StretchBlt, EnlargeRepeatsEachSourcePixel) {
  MemoryCanvas src(3, 2), dst(9, 8, RGB(1, 2, 3));
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      src.Set(x, y, SrcColor(x + 1, y + 1));
  // Three columns grow to nine and two rows to eight, so each source pixel becomes a 3 x 4 block.
  ASSERT_TRUE(StretchBlt(dst.dc(), 0, 0, 9, 8, src.dc(), 0, 0, 3, 2, SRCCOPY));
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 9; ++x)
      ASSERT_EQ(dst.At(x, y), SrcColor(x / 3 + 1, y / 4 + 1));
}

TEST(StretchBlt, ShrinkPicksOrCombinesByMode) {
  // Columns of a 4 x 2 source fold pairwise into 2 x 1.
  const COLORREF a = RGB(0xF0, 0x0F, 0xFF), b = RGB(0x3C, 0xFF, 0x0F);
  struct Case {
    int mode;
    COLORREF want;
  } cases[] = {
      {BLACKONWHITE, a & b},
      {WHITEONBLACK, a | b},
      {HALFTONE, RGB((0xF0 + 0x3C) / 2, (0x0F + 0xFF) / 2, (0xFF + 0x0F) / 2)},
  };
  // Each case folds the same checkerboard: every destination pixel covers a 2 x 2 block holding
  // two of a and two of b, so AND, OR and the average all give one known color.
  for (const Case& c : cases) {
    MemoryCanvas src(4, 2), dst(2, 1);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 4; ++x)
        src.Set(x, y, (x + y) % 2 ? b : a);
    SetStretchBltMode(dst.dc(), c.mode);
    StretchBlt(dst.dc(), 0, 0, 2, 1, src.dc(), 0, 0, 4, 2, SRCCOPY);
    EXPECT_EQ(dst.At(0, 0), c.want) << "mode " << c.mode;
    EXPECT_EQ(dst.At(1, 0), c.want) << "mode " << c.mode;
  }
  MemoryCanvas src(4, 4), dst(2, 2);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      src.Set(x, y, SrcColor(x, y));
  // Setting a mode returns the one before it, BLACKONWHITE by default.
  EXPECT_EQ(SetStretchBltMode(dst.dc(), COLORONCOLOR), BLACKONWHITE);
  // This mode keeps one source pixel per destination pixel; the test accepts any pixel of the 2 x
  // 2 block it covers.
  StretchBlt(dst.dc(), 0, 0, 2, 2, src.dc(), 0, 0, 4, 4, SRCCOPY);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) {
      const COLORREF got = dst.At(x, y);
      bool from_its_block = false;
      for (int sy = 2 * y; sy < 2 * y + 2; ++sy)
        for (int sx = 2 * x; sx < 2 * x + 2; ++sx)
          from_its_block |= got == SrcColor(sx, sy);
      EXPECT_TRUE(from_its_block) << x << "," << y;
    }
}

TEST(StretchBlt, NegativeWidthMirrorsAndClipApplies) {
  MemoryCanvas src(4, 1), dst(8, 2, RGB(9, 9, 9));
  for (int x = 0; x < 4; ++x)
    src.Set(x, 0, SrcColor(x, 5));
  IntersectClipRect(dst.dc(), 0, 0, 6, 1);
  // Starting at x 8 with width -8 mirrors the row: destination x takes source pixel 3 - x / 2, and
  // the clip keeps only x below 6 in row 0.
  StretchBlt(dst.dc(), 8, 0, -8, 2, src.dc(), 0, 0, 4, 1, SRCAND);
  for (int x = 0; x < 8; ++x) {
    const COLORREF want = x < 6 ? (SrcColor(3 - x / 2, 5) & RGB(9, 9, 9)) : RGB(9, 9, 9);
    EXPECT_EQ(dst.At(x, 0), want) << x;
    EXPECT_EQ(dst.At(x, 1), RGB(9, 9, 9)) << x;
  }
}

} // namespace
