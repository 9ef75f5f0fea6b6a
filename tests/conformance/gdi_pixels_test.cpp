// GDI results that are defined to the pixel, read back from 32-bit DIB sections: the raster
// operations of BitBlt and PatBlt, fills and frames, regions and clipping, DIB transfers, and
// SaveDC/RestoreDC. Text is left out: the fonts differ.
#include "conformance/conformance.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace conformance {
namespace {

// A 32-bit DIB of no compression; a negative height is a top-down one.
BITMAPINFO Info32(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

// A memory DC over a top-down 32-bit DIB section; a pixel reads as 0x00RRGGBB.
class Canvas {
public:
  Canvas(int width, int height, uint32_t fill = 0) : width_(width), height_(height) {
    BITMAPINFO info = Info32(width, -height);
    dc_ = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bits_ = static_cast<uint32_t*>(bits);
    old_ = SelectObject(dc_, bitmap_);
    Fill(fill);
  }
  ~Canvas() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  HDC dc() const { return dc_; }
  uint32_t At(int x, int y) const { return bits_[y * width_ + x] & 0xFFFFFF; }
  void Fill(uint32_t pixel) {
    GdiFlush();
    for (int i = 0; i < width_ * height_; ++i)
      bits_[i] = pixel;
  }
  // The pixels as rows of '#' (the colour given) and '.' (anything else).
  std::vector<std::string> Shape(uint32_t ink) const {
    GdiFlush();
    std::vector<std::string> rows;
    for (int y = 0; y < height_; ++y) {
      std::string row;
      for (int x = 0; x < width_; ++x)
        row += At(x, y) == ink ? '#' : '.';
      rows.push_back(row);
    }
    return rows;
  }

private:
  int width_, height_;
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
  uint32_t* bits_;
};

constexpr uint32_t kInk = 0x000000;
constexpr uint32_t kPaper = 0xFFFFFF;

// With P = F0, S = CC and D = AA in every byte, each raster operation's result byte is its
// own index: one pixel tells all eight cases of the operation at once.
TEST(Gdi, EveryRasterOperationOfBitBltAndPatBlt) {
  Canvas dest(16, 16, 0xAAAAAA), source(1, 1, 0xCCCCCC);
  HBRUSH pattern = CreateSolidBrush(RGB(0xF0, 0xF0, 0xF0));
  HGDIOBJ old = SelectObject(dest.dc(), pattern);
  for (int code = 0; code < 256; ++code)
    BitBlt(dest.dc(), code % 16, code / 16, 1, 1, source.dc(), 0, 0,
           static_cast<DWORD>(code) << 16);
  GdiFlush();
  for (int code = 0; code < 256; ++code)
    EXPECT_EQ(dest.At(code % 16, code / 16), 0x010101u * code) << "operation " << code;

  struct Named {
    const char* name;
    DWORD rop;
    uint32_t expected;
  } patblt[] = {{"PATCOPY", PATCOPY, 0xF0F0F0},     {"PATINVERT", PATINVERT, 0x5A5A5A},
                {"DSTINVERT", DSTINVERT, 0x555555}, {"BLACKNESS", BLACKNESS, 0x000000},
                {"WHITENESS", WHITENESS, 0xFFFFFF}, {"PATPAINT (with S)", PATPAINT, 0xAAAAAA}};
  for (const Named& n : patblt) {
    dest.Fill(0xAAAAAA);
    BOOL done = PatBlt(dest.dc(), 2, 2, 3, 3, n.rop);
    GdiFlush();
    if (n.rop == PATPAINT) {
      // An operation that reads a source has no place in PatBlt: nothing is drawn.
      EXPECT_FALSE(done) << n.name;
    }
    EXPECT_EQ(dest.At(3, 3), n.expected) << n.name;
    EXPECT_EQ(dest.At(5, 5), 0xAAAAAAu) << n.name << ": the right and bottom edges are out";
  }
  SelectObject(dest.dc(), old);
  DeleteObject(pattern);
}

TEST(Gdi, FillsAndFramesCoverExactlyTheirPixels) {
  Canvas c(8, 7, kPaper);
  HBRUSH ink = CreateSolidBrush(RGB(0, 0, 0));
  struct Row {
    const char* what;
    void (*draw)(HDC, HBRUSH);
    std::vector<std::string> shape;
  } rows[] = {
      {"FillRect leaves the right and bottom edges out",
       [](HDC dc, HBRUSH b) {
         RECT r{1, 1, 5, 4};
         FillRect(dc, &r, b);
       },
       {"........", ".####...", ".####...", ".####...", "........", "........", "........"}},
      {"FrameRect draws one pixel inside the rectangle",
       [](HDC dc, HBRUSH b) {
         RECT r{1, 1, 6, 6};
         FrameRect(dc, &r, b);
       },
       {"........", ".#####..", ".#...#..", ".#...#..", ".#...#..", ".#####..", "........"}},
      {"Rectangle: a one-pixel pen inside, a null brush leaves the middle",
       [](HDC dc, HBRUSH) {
         HGDIOBJ brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
         HGDIOBJ pen = SelectObject(dc, GetStockObject(BLACK_PEN));
         Rectangle(dc, 0, 0, 4, 3);
         SelectObject(dc, pen);
         SelectObject(dc, brush);
       },
       {"####....", "#..#....", "####....", "........", "........", "........", "........"}},
      {"InvertRect twice over a corner gives it back",
       [](HDC dc, HBRUSH) {
         RECT a{0, 0, 4, 4}, b{2, 2, 6, 6};
         InvertRect(dc, &a);
         InvertRect(dc, &b);
       },
       {"####....", "####....", "##..##..", "##..##..", "..####..", "..####..", "........"}},
      {"SetPixel takes a COLORREF, red in the low byte",
       [](HDC dc, HBRUSH) { SetPixel(dc, 7, 6, RGB(0, 0, 0)); },
       {"........", "........", "........", "........", "........", "........", ".......#"}},
  };
  for (const Row& r : rows) {
    c.Fill(kPaper);
    r.draw(c.dc(), ink);
    EXPECT_EQ(c.Shape(kInk), r.shape) << r.what;
  }
  SetPixel(c.dc(), 0, 0, RGB(0x11, 0x22, 0x33));
  GdiFlush();
  EXPECT_EQ(c.At(0, 0), 0x112233u);
  EXPECT_EQ(GetPixel(c.dc(), 0, 0), RGB(0x11, 0x22, 0x33));
  EXPECT_EQ(GetPixel(c.dc(), 50, 50), CLR_INVALID);
  DeleteObject(ink);
}

TEST(Gdi, RegionsCombineAndAnswer) {
  HRGN a = CreateRectRgn(0, 0, 10, 10), b = CreateRectRgn(5, 5, 15, 15);
  HRGN apart = CreateRectRgn(20, 20, 30, 30), out = CreateRectRgn(0, 0, 0, 0);
  struct Row {
    const char* what;
    HRGN one, two;
    int mode, kind;
    RECT box;
  } rows[] = {
      {"and", a, b, RGN_AND, SIMPLEREGION, {5, 5, 10, 10}},
      {"or", a, b, RGN_OR, COMPLEXREGION, {0, 0, 15, 15}},
      {"xor", a, b, RGN_XOR, COMPLEXREGION, {0, 0, 15, 15}},
      {"diff", a, b, RGN_DIFF, COMPLEXREGION, {0, 0, 10, 10}},
      {"copy", b, nullptr, RGN_COPY, SIMPLEREGION, {5, 5, 15, 15}},
      {"and of strangers", a, apart, RGN_AND, NULLREGION, {0, 0, 0, 0}},
      {"diff that takes all", a, a, RGN_DIFF, NULLREGION, {0, 0, 0, 0}},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(CombineRgn(out, r.one, r.two, r.mode), r.kind) << r.what;
    RECT box;
    EXPECT_EQ(GetRgnBox(out, &box), r.kind) << r.what;
    EXPECT_TRUE(box.left == r.box.left && box.top == r.box.top && box.right == r.box.right &&
                box.bottom == r.box.bottom)
        << r.what << ": " << box.left << "," << box.top << "," << box.right << "," << box.bottom;
  }
  // Edges: the left and top are in, the right and bottom are out.
  EXPECT_TRUE(PtInRegion(a, 0, 0));
  EXPECT_FALSE(PtInRegion(a, 10, 5));
  EXPECT_FALSE(PtInRegion(a, 5, 10));
  RECT touching{10, 0, 20, 10}, overlapping{9, 9, 20, 20};
  EXPECT_FALSE(RectInRegion(a, &touching));
  EXPECT_TRUE(RectInRegion(a, &overlapping));
  EXPECT_EQ(OffsetRgn(a, 5, 5), SIMPLEREGION);
  EXPECT_TRUE(EqualRgn(a, b));
  for (HRGN r : {a, b, apart, out})
    DeleteObject(r);
}

TEST(Gdi, ClippingIsInDeviceUnitsAndClipCallsInLogicalOnes) {
  Canvas c(8, 6, kPaper);
  HBRUSH ink = CreateSolidBrush(RGB(0, 0, 0));
  RECT all{-20, -20, 20, 20};
  // A clip region is in device pixels: the viewport origin does not move it.
  SetViewportOrgEx(c.dc(), 2, 1, nullptr);
  HRGN clip = CreateRectRgn(0, 0, 3, 2);
  EXPECT_EQ(SelectClipRgn(c.dc(), clip), SIMPLEREGION);
  DeleteObject(clip); // the DC keeps a copy
  FillRect(c.dc(), &all, ink);
  EXPECT_EQ(c.Shape(kInk), (std::vector<std::string>{"###.....", "###.....", "........", "........",
                                                     "........", "........"}));
  RECT box;
  EXPECT_EQ(GetClipBox(c.dc(), &box), SIMPLEREGION);
  EXPECT_EQ(box.left, -2); // and GetClipBox answers in logical units
  EXPECT_EQ(box.top, -1);
  // IntersectClipRect and ExcludeClipRect take logical units.
  c.Fill(kPaper);
  EXPECT_EQ(SelectClipRgn(c.dc(), nullptr), SIMPLEREGION);
  EXPECT_EQ(IntersectClipRect(c.dc(), 0, 0, 4, 4), SIMPLEREGION);
  EXPECT_EQ(ExcludeClipRect(c.dc(), 1, 1, 3, 3), COMPLEXREGION);
  FillRect(c.dc(), &all, ink);
  EXPECT_EQ(c.Shape(kInk), (std::vector<std::string>{"........", "..####..", "..#..#..", "..#..#..",
                                                     "..####..", "........"}));
  EXPECT_TRUE(PtVisible(c.dc(), 0, 0));
  EXPECT_FALSE(PtVisible(c.dc(), 1, 1));
  EXPECT_EQ(IntersectClipRect(c.dc(), 10, 10, 12, 12), NULLREGION);
  DeleteObject(ink);
}

TEST(Gdi, DibTransfersKeepTheirRowOrder) {
  // A bottom-up DIB (positive height) holds its last row first, both ways.
  Canvas c(2, 3, kPaper);
  BITMAPINFO info = Info32(2, 3);
  const uint32_t rows[6] = {0x000001, 0x000002, 0x000003, 0x000004, 0x000005, 0x000006};
  EXPECT_EQ(StretchDIBits(c.dc(), 0, 0, 2, 3, 0, 0, 2, 3, rows, &info, DIB_RGB_COLORS, SRCCOPY), 3);
  GdiFlush();
  EXPECT_EQ(c.At(0, 0), 0x000005u);
  EXPECT_EQ(c.At(1, 2), 0x000002u);
  // Stretched twice as wide: every pixel doubled, none blended.
  Canvas wide(4, 3, kPaper);
  StretchDIBits(wide.dc(), 0, 0, 4, 3, 0, 0, 2, 3, rows, &info, DIB_RGB_COLORS, SRCCOPY);
  GdiFlush();
  EXPECT_EQ(wide.At(0, 0), 0x000005u);
  EXPECT_EQ(wide.At(1, 0), 0x000005u);
  EXPECT_EQ(wide.At(2, 0), 0x000006u);

  HBITMAP bitmap = CreateCompatibleBitmap(c.dc(), 2, 3);
  HDC dc = CreateCompatibleDC(c.dc());
  HGDIOBJ old = SelectObject(dc, bitmap);
  BitBlt(dc, 0, 0, 2, 3, c.dc(), 0, 0, SRCCOPY);
  SelectObject(dc, old);
  uint32_t back[6] = {};
  EXPECT_EQ(GetDIBits(c.dc(), bitmap, 0, 3, back, &info, DIB_RGB_COLORS), 3);
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(back[i] & 0xFFFFFF, rows[i]) << i;
  DeleteDC(dc);
  DeleteObject(bitmap);
}

TEST(Gdi, SaveDcAndRestoreDcBringBackObjectsOriginAndClip) {
  Canvas c(6, 4, kPaper);
  HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
  HBRUSH grey = CreateSolidBrush(RGB(0x80, 0x80, 0x80));
  HGDIOBJ stock = SelectObject(c.dc(), black);
  EXPECT_EQ(SaveDC(c.dc()), 1);
  SelectObject(c.dc(), grey);
  SetViewportOrgEx(c.dc(), 3, 0, nullptr);
  IntersectClipRect(c.dc(), 0, 0, 1, 1);
  EXPECT_EQ(SaveDC(c.dc()), 2);
  SelectObject(c.dc(), stock);
  // A brush that only a saved state holds is not selected: it may be deleted, and the state
  // that held it comes back without it.
  EXPECT_TRUE(DeleteObject(grey));
  EXPECT_TRUE(RestoreDC(c.dc(), -1));
  POINT origin;
  GetViewportOrgEx(c.dc(), &origin);
  EXPECT_EQ(origin.x, 3);
  EXPECT_EQ(GetCurrentObject(c.dc(), OBJ_BRUSH), stock);
  EXPECT_TRUE(RestoreDC(c.dc(), 1));
  EXPECT_EQ(GetCurrentObject(c.dc(), OBJ_BRUSH), black);
  GetViewportOrgEx(c.dc(), &origin);
  EXPECT_EQ(origin.x, 0);
  PatBlt(c.dc(), 0, 0, 6, 4, PATCOPY);
  EXPECT_EQ(c.Shape(kInk), (std::vector<std::string>(4, "######")));
  // A level already popped is gone.
  EXPECT_FALSE(RestoreDC(c.dc(), 2));
  EXPECT_FALSE(RestoreDC(c.dc(), -1));
  SelectObject(c.dc(), stock);
  DeleteObject(black);
}

// A bitmap that only a saved state holds may be deleted, like a brush; the state comes back
// without it, and drawing goes on into the bitmap selected now.
TEST(Gdi, ABitmapThatOnlyASavedStateHoldsMayBeDeletedAndRestoreDcKeepsTheSelectedOne) {
  HDC dc = CreateCompatibleDC(nullptr);
  const BITMAPINFO info = Info32(2, -2);
  void* bits = nullptr;
  HBITMAP gone = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HBITMAP kept = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const auto keptBits = static_cast<uint32_t*>(bits);
  HGDIOBJ original = SelectObject(dc, gone);
  EXPECT_EQ(SaveDC(dc), 1);
  SelectObject(dc, kept);
  EXPECT_TRUE(DeleteObject(gone));
  EXPECT_EQ(GetObjectType(gone), 0u);
  EXPECT_TRUE(RestoreDC(dc, -1));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), static_cast<HGDIOBJ>(kept));
  PatBlt(dc, 0, 0, 2, 2, WHITENESS);
  GdiFlush();
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(keptBits[i] & 0xFFFFFF, 0xFFFFFFu) << i;
  SelectObject(dc, original);
  DeleteObject(kept);
  DeleteDC(dc);
}

// An 8 x 8 colour tile whose every pixel differs, read as 0x00RRGGBB.
uint32_t TilePixel(int x, int y) {
  return uint32_t(0x10 + 0x20 * (x & 7)) << 16 | uint32_t(0x10 + 0x20 * (y & 7)) << 8 | 0x77;
}

HBITMAP ColorTile() {
  uint32_t bits[64];
  for (int i = 0; i < 64; ++i)
    bits[i] = TilePixel(i % 8, i / 8);
  return CreateBitmap(8, 8, 1, 32, bits);
}

// Rows of one bit per pixel, each padded to 16 bits: bit 1 where x == y or x == 0.
HBITMAP MonochromeTile() {
  uint8_t bits[16] = {};
  for (int y = 0; y < 8; ++y)
    bits[y * 2] = uint8_t(0x80 | (0x80 >> y));
  return CreateBitmap(8, 8, 1, 1, bits);
}
// The same tile as a packed bottom-up DIB: the header and then the rows, the last row first.
HBRUSH ColorTileDibBrush() {
  struct {
    BITMAPINFOHEADER header;
    uint32_t bits[64];
  } packed{};
  packed.header = Info32(8, 8).bmiHeader;
  for (int i = 0; i < 64; ++i)
    packed.bits[i] = TilePixel(i % 8, 7 - i / 8);
  return CreateDIBPatternBrushPt(&packed, DIB_RGB_COLORS);
}

bool MonochromeBit(int x, int y) {
  return (x & 7) == (y & 7) || (x & 7) == 0;
}

// Every pixel of the canvas inside `r` is what `inside` says, and outside it untouched.
template <class Fn>
void ExpectPainted(const Canvas& c, int w, int h, const RECT& r, uint32_t untouched, Fn inside,
                   const char* what) {
  GdiFlush();
  int wrong = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool in = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
      const uint32_t want = in ? inside(x, y) : untouched;
      if (c.At(x, y) != want && ++wrong <= 3)
        ADD_FAILURE() << what << ": pixel (" << x << ", " << y << ") is " << std::hex << c.At(x, y)
                      << ", not " << want;
    }
}

// The tile repeats every 8 pixels from the brush origin in device coordinates, whatever call
// fills with it, so neighbouring fills join without a seam.
TEST(Gdi, PatternBrushTilesFromTheBrushOrigin) {
  constexpr int kW = 20, kH = 18;
  constexpr uint32_t kBack = 0x123456;
  Canvas c(kW, kH, kBack);
  HBITMAP tile = ColorTile();
  const struct {
    const char* what;
    HBRUSH brush;
  } brushes[] = {{"CreatePatternBrush", CreatePatternBrush(tile)},
                 {"CreateDIBPatternBrushPt", ColorTileDibBrush()}};
  // The brush holds its own copy of the pixels.
  DeleteObject(tile);
  auto aligned = [](int ox, int oy) {
    return [ox, oy](int x, int y) { return TilePixel(x - ox + 16, y - oy + 16); };
  };
  struct Row {
    const char* what;
    POINT origin;
    void (*draw)(HDC, HBRUSH);
    RECT painted;
  } rows[] = {
      {"PatBlt PATCOPY at an odd offset",
       {0, 0},
       [](HDC dc, HBRUSH b) {
         HGDIOBJ old = SelectObject(dc, b);
         PatBlt(dc, 3, 5, 11, 9, PATCOPY);
         SelectObject(dc, old);
       },
       {3, 5, 14, 14}},
      {"two FillRects side by side",
       {0, 0},
       [](HDC dc, HBRUSH b) {
         RECT left{1, 1, 7, 12}, right{7, 1, 15, 12};
         FillRect(dc, &left, b);
         FillRect(dc, &right, b);
       },
       {1, 1, 15, 12}},
      {"FillRgn",
       {0, 0},
       [](HDC dc, HBRUSH b) {
         HRGN rgn = CreateRectRgn(2, 3, 19, 17);
         FillRgn(dc, rgn, b);
         DeleteObject(rgn);
       },
       {2, 3, 19, 17}},
      {"Rectangle's interior with no pen",
       {0, 0},
       [](HDC dc, HBRUSH b) {
         HGDIOBJ old = SelectObject(dc, b);
         HGDIOBJ pen = SelectObject(dc, GetStockObject(NULL_PEN));
         Rectangle(dc, 5, 4, 16, 13);
         SelectObject(dc, pen);
         SelectObject(dc, old);
       },
       {5, 4, 15, 12}},
      {"the origin moved by SetBrushOrgEx before the brush is used",
       {3, 2},
       [](HDC dc, HBRUSH b) {
         RECT r{0, 0, 13, 11};
         FillRect(dc, &r, b);
       },
       {0, 0, 13, 11}},
      {"a moved viewport leaves the pattern on device pixels",
       {0, 0},
       [](HDC dc, HBRUSH b) {
         SetViewportOrgEx(dc, 5, 3, nullptr);
         RECT r{-3, -1, 9, 10};
         FillRect(dc, &r, b);
         SetViewportOrgEx(dc, 0, 0, nullptr);
       },
       {2, 2, 14, 13}},
  };
  for (const auto& b : brushes) {
    ASSERT_NE(b.brush, nullptr) << b.what;
    for (const Row& r : rows) {
      SCOPED_TRACE(b.what);
      c.Fill(kBack);
      POINT before{-1, -1};
      SetBrushOrgEx(c.dc(), r.origin.x, r.origin.y, &before);
      EXPECT_EQ(before.x, 0) << r.what;
      EXPECT_EQ(before.y, 0) << r.what;
      POINT now{};
      EXPECT_TRUE(GetBrushOrgEx(c.dc(), &now));
      EXPECT_EQ(now.x, r.origin.x) << r.what;
      EXPECT_EQ(now.y, r.origin.y) << r.what;
      r.draw(c.dc(), b.brush);
      ExpectPainted(c, kW, kH, r.painted, kBack, aligned(r.origin.x, r.origin.y), r.what);
      SetBrushOrgEx(c.dc(), 0, 0, nullptr);
    }
    DeleteObject(b.brush);
  }
}

// A pattern of any size repeats at its own size, from an origin that may be negative.
TEST(Gdi, PatternOfAnySizeRepeatsAtItsOwnSize) {
  constexpr int kW = 14, kH = 13, kTileW = 3, kTileH = 5;
  auto tile_pixel = [](int x, int y) { return uint32_t(0x202020 * (x + 1) + 0x000011 * y); };
  uint32_t bits[kTileW * kTileH];
  for (int i = 0; i < kTileW * kTileH; ++i)
    bits[i] = tile_pixel(i % kTileW, i / kTileW);
  HBITMAP tile = CreateBitmap(kTileW, kTileH, 1, 32, bits);
  HBRUSH brush = CreatePatternBrush(tile);
  ASSERT_NE(brush, nullptr);
  Canvas c(kW, kH, 0);
  SetBrushOrgEx(c.dc(), -4, -7, nullptr);
  RECT r{1, 2, 13, 12};
  FillRect(c.dc(), &r, brush);
  ExpectPainted(
      c, kW, kH, r, 0, [&](int x, int y) { return tile_pixel((x + 4) % kTileW, (y + 7) % kTileH); },
      "a 3 x 5 pattern");
  DeleteObject(brush);
  DeleteObject(tile);
}

struct TernaryRow {
  const char* what;
  DWORD rop;
  uint32_t (*expected)(uint32_t p, uint32_t s, uint32_t d);
};

// BitBlt with a pattern brush and a source of black, white and a colour, so each bit of each
// operation shows, at several places: the pattern keeps to the brush origin wherever the
// rectangles lie.
void ExpectTernaryRows(std::initializer_list<TernaryRow> rows) {
  constexpr int kW = 16, kH = 16;
  constexpr uint32_t kDest = 0x5A3C96;
  Canvas c(kW, kH, kDest), source(kW, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      SetPixel(source.dc(), x, y,
               (x + y) % 3 == 0   ? RGB(0, 0, 0)
               : (x + y) % 3 == 1 ? RGB(255, 255, 255)
                                  : RGB(0xC3, 0x0F, 0xF0));
  HBITMAP tile = ColorTile();
  HBRUSH brush = CreatePatternBrush(tile);
  HGDIOBJ old = SelectObject(c.dc(), brush);
  const struct {
    POINT dest, src;
  } places[] = {{{0, 0}, {0, 0}}, {{1, 2}, {2, 3}}, {{4, 1}, {1, 5}}};
  for (const TernaryRow& r : rows)
    for (const auto& at : places) {
      c.Fill(kDest);
      BitBlt(c.dc(), at.dest.x, at.dest.y, 11, 9, source.dc(), at.src.x, at.src.y, r.rop);
      const int dx = at.src.x - at.dest.x, dy = at.src.y - at.dest.y;
      ExpectPainted(
          c, kW, kH, RECT{at.dest.x, at.dest.y, at.dest.x + 11, at.dest.y + 9}, kDest,
          [&](int x, int y) {
            return r.expected(TilePixel(x, y), source.At(x + dx, y + dy), kDest);
          },
          r.what);
    }
  SelectObject(c.dc(), old);
  DeleteObject(brush);
  DeleteObject(tile);
}

TEST(Gdi, PatternBrushMixesWithTheSourceInTernaryOperations) {
  ExpectTernaryRows(
      {{"0xB8074A: the source chooses between destination and pattern", 0xB8074A,
        [](uint32_t p, uint32_t s, uint32_t d) { return (s & d) | (~s & p & 0xFFFFFF); }}});
}

TEST(Gdi, PatternBrushKeepsItsOriginInMergeCopyAndPatPaint) {
  SKIP_ON_WINE("Wine shifts the pattern with the blit's rectangles in MERGECOPY and PATPAINT "
               "(right only when both start at 0, 0); the pattern is documented to keep to the "
               "brush origin, as Wine itself does in PatBlt and 0xB8074A");
  ExpectTernaryRows({{"MERGECOPY: pattern AND source", MERGECOPY,
                      [](uint32_t p, uint32_t s, uint32_t) { return p & s; }},
                     {"PATPAINT: destination OR pattern OR NOT source", PATPAINT,
                      [](uint32_t p, uint32_t s, uint32_t d) { return (d | p | ~s) & 0xFFFFFF; }}});
}

// A monochrome pattern's 0 bits take the text colour and its 1 bits the background colour
// of the DC it draws in, at the time of drawing; so do a monochrome bitmap's blitted into it.
TEST(Gdi, MonochromePatternTakesTheTextAndBackgroundColours) {
  constexpr int kW = 12, kH = 10;
  Canvas c(kW, kH, 0);
  HBITMAP tile = MonochromeTile();
  BITMAP bm{};
  ASSERT_EQ(GetObjectA(tile, sizeof bm, &bm), int(sizeof bm));
  EXPECT_EQ(bm.bmBitsPixel, 1);
  EXPECT_EQ(bm.bmWidthBytes, 2);
  LOGBRUSH lb{BS_PATTERN, 0, reinterpret_cast<ULONG_PTR>(tile)};
  HBRUSH brush = CreateBrushIndirect(&lb);
  ASSERT_NE(brush, nullptr);
  DeleteObject(tile);
  HGDIOBJ old = SelectObject(c.dc(), brush);
  HDC mono = CreateCompatibleDC(nullptr);
  HBITMAP mono_bitmap = MonochromeTile();
  HGDIOBJ mono_old = SelectObject(mono, mono_bitmap);
  const struct {
    COLORREF text, back;
  } colours[] = {{RGB(200, 0, 0), RGB(0, 0, 200)}, {RGB(0x11, 0x22, 0x33), RGB(250, 240, 10)}};
  for (const auto& k : colours) {
    SetTextColor(c.dc(), k.text);
    SetBkColor(c.dc(), k.back);
    PatBlt(c.dc(), 0, 0, kW, kH, PATCOPY);
    const uint32_t zero =
        uint32_t(GetRValue(k.text)) << 16 | GetGValue(k.text) << 8 | GetBValue(k.text);
    const uint32_t one =
        uint32_t(GetRValue(k.back)) << 16 | GetGValue(k.back) << 8 | GetBValue(k.back);
    ExpectPainted(
        c, kW, kH, RECT{0, 0, kW, kH}, 0,
        [&](int x, int y) { return MonochromeBit(x, y) ? one : zero; }, "monochrome pattern");
    c.Fill(0);
    BitBlt(c.dc(), 2, 1, 8, 8, mono, 0, 0, SRCCOPY);
    ExpectPainted(
        c, kW, kH, RECT{2, 1, 10, 9}, 0,
        [&](int x, int y) { return MonochromeBit(x - 2, y - 1) ? one : zero; },
        "monochrome bitmap blitted");
  }
  SelectObject(mono, mono_old);
  DeleteObject(mono_bitmap);
  DeleteDC(mono);
  SelectObject(c.dc(), old);
  DeleteObject(brush);
}

// Where a hatch's lines fall is not defined to the pixel; its colours and gaps are: the lines
// take the brush's colour, the gaps the background colour when opaque, and a transparent
// background leaves them as they were.
TEST(Gdi, HatchBrushesFillOrLeaveTheirGapsByBackgroundMode) {
  constexpr int kW = 16, kH = 16;
  constexpr uint32_t kDest = 0x00FF00, kLine = 0xC80000, kBack = 0x0000C8;
  Canvas c(kW, kH, kDest);
  SetBkColor(c.dc(), RGB(0, 0, 0xC8));
  for (int style = HS_HORIZONTAL; style <= HS_DIAGCROSS; ++style) {
    LOGBRUSH lb{BS_HATCHED, RGB(0xC8, 0, 0), ULONG_PTR(style)};
    HBRUSH hatch = style % 2 ? CreateHatchBrush(style, RGB(0xC8, 0, 0)) : CreateBrushIndirect(&lb);
    ASSERT_NE(hatch, nullptr) << "style " << style;
    LOGBRUSH back{};
    ASSERT_EQ(GetObjectA(hatch, sizeof back, &back), int(sizeof back));
    EXPECT_EQ(back.lbStyle, UINT(BS_HATCHED));
    EXPECT_EQ(back.lbColor, RGB(0xC8, 0, 0));
    EXPECT_EQ(back.lbHatch, ULONG_PTR(style));
    std::vector<std::string> lines[2];
    const int modes[2] = {OPAQUE, TRANSPARENT};
    for (int m = 0; m < 2; ++m) {
      c.Fill(kDest);
      SetBkMode(c.dc(), modes[m]);
      RECT all{0, 0, kW, kH};
      FillRect(c.dc(), &all, hatch);
      lines[m] = c.Shape(kLine);
      const uint32_t gap = modes[m] == OPAQUE ? kBack : kDest;
      int line_pixels = 0, gap_pixels = 0;
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
          line_pixels += c.At(x, y) == kLine;
          gap_pixels += c.At(x, y) == gap;
        }
      EXPECT_GT(line_pixels, 0) << "style " << style << " mode " << modes[m];
      EXPECT_GT(gap_pixels, 0) << "style " << style << " mode " << modes[m];
      EXPECT_EQ(line_pixels + gap_pixels, kW * kH) << "style " << style << " mode " << modes[m];
    }
    EXPECT_EQ(lines[0], lines[1]) << "style " << style << ": the lines do not move";
    DeleteObject(hatch);
  }
  SetBkMode(c.dc(), OPAQUE);
}

} // namespace
} // namespace conformance
