/*
 * Checks the device context's state and objects: coordinate mapping, clipping, selection and
 * deletion of objects, saved states, system colors and extreme coordinates. The viewport test
 * draws every kind of drawing once plain and once with a shifted viewport origin and matching
 * opposite logical offsets, which must give identical pixels. The surface DC tests place a
 * window's client area inside a larger pixel buffer and limit drawing to a visible region with a
 * hole. Saved-state tests follow which bitmap and clip come back after RestoreDC when the bitmaps
 * a state holds have been deleted.
 */
#include <algorithm>
#include <functional>

#include "gdi_fixture.h"
#include "win32/core/region.h"
#include "win32/gdi/surface_dc.h"

namespace {

using gdi_test::MakeDib;
using gdi_test::MemoryCanvas;

// Each kind of drawing, given the logical offset at which to draw.
struct DrawKind {
  // Shown in the failure trace of each drawing.
  const char* name;
  // dx and dy shift the logical coordinates of the drawing; src is a 6 x 6 source for the blits.
  std::function<void(HDC, int dx, int dy, HDC src)> draw;
};

// One entry for each drawing call whose position the viewport origin must shift, clipping calls
// included.
const DrawKind kDrawings[] = {
    {"FillRect",
     [](HDC dc, int dx, int dy, HDC) {
       RECT r{2 + dx, 3 + dy, 9 + dx, 7 + dy};
       FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
     }},
    {"Rectangle",
     [](HDC dc, int dx, int dy, HDC) { Rectangle(dc, 1 + dx, 1 + dy, 8 + dx, 6 + dy); }},
    {"LineTo",
     [](HDC dc, int dx, int dy, HDC) {
       MoveToEx(dc, 0 + dx, 9 + dy, nullptr);
       LineTo(dc, 11 + dx, 2 + dy);
     }},
    {"PatBlt", [](HDC dc, int dx, int dy, HDC) { PatBlt(dc, 4 + dx, 2 + dy, 5, 5, DSTINVERT); }},
    {"BitBlt",
     [](HDC dc, int dx, int dy, HDC src) { BitBlt(dc, 3 + dx, 1 + dy, 6, 6, src, 0, 0, SRCAND); }},
    {"StretchBlt", [](HDC dc, int dx, int dy,
                      HDC src) { StretchBlt(dc, 1 + dx, 1 + dy, 9, 7, src, 0, 0, 3, 3, SRCCOPY); }},
    {"SetPixel", [](HDC dc, int dx, int dy, HDC) { SetPixel(dc, 5 + dx, 5 + dy, RGB(7, 8, 9)); }},
    {"FocusRect",
     [](HDC dc, int dx, int dy, HDC) {
       RECT r{1 + dx, 2 + dy, 10 + dx, 9 + dy};
       DrawFocusRect(dc, &r);
     }},
    {"TextOutA", [](HDC dc, int dx, int dy, HDC) { TextOutA(dc, 1 + dx, 0 + dy, "Wj", 2); }},
    {"TabbedTextOutA",
     [](HDC dc, int dx, int dy, HDC) {
       const INT every[] = {4}; // stops count from the tab origin, so it moves along
       // Passing dx as the tab origin moves the stops along with the text, so the shifted drawing
       // still lands on the same pixels.
       TabbedTextOutA(dc, 1 + dx, 0 + dy, "\tW", 2, 1, every, dx);
     }},
    {"DrawTextA",
     [](HDC dc, int dx, int dy, HDC) {
       RECT r{2 + dx, 1 + dy, 12 + dx, 11 + dy};
       // The ampersand, word break and centring exercise DrawTextA's prefix and layout paths under
       // the shift.
       DrawTextA(dc, "&Wo rd", -1, &r, DT_WORDBREAK | DT_CENTER);
     }},
    {"ExtTextOutA",
     [](HDC dc, int dx, int dy, HDC) {
       RECT r{2 + dx, 1 + dy, 9 + dx, 10 + dy};
       ExtTextOutA(dc, 1 + dx, 0 + dy, ETO_OPAQUE | ETO_CLIPPED, &r, "MW", 2, nullptr);
     }},
    {"IntersectClipRect",
     [](HDC dc, int dx, int dy, HDC) {
       IntersectClipRect(dc, 3 + dx, 3 + dy, 6 + dx, 6 + dy);
       // The clip rectangle is given in logical coordinates, so it moves with the origin just as
       // the fill does.
       PatBlt(dc, dx, dy, 12, 12, BLACKNESS);
     }},
    {"ExcludeClipRect",
     [](HDC dc, int dx, int dy, HDC) {
       ExcludeClipRect(dc, 3 + dx, 3 + dy, 6 + dx, 6 + dy);
       PatBlt(dc, dx, dy, 12, 12, BLACKNESS);
     }},
};

// Each drawing is made once on a plain canvas and once with a viewport origin that cancels its
// logical offset.
TEST(Viewport, OriginShiftsEveryKindOfDrawing) {
  MemoryCanvas src(6, 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x)
      src.Set(x, y, RGB(x * 40, y * 40, 200));
  for (const DrawKind& k : kDrawings) {
    SCOPED_TRACE(k.name);
    MemoryCanvas plain(24, 14), shifted(24, 14);
    k.draw(plain.dc(), 0, 0, src.dc());
    // Viewport origin (-5, +4) and logical coordinates (+5, -4) must land on the same pixels.
    POINT old{1, 1};
    // Viewport (-5, 4) plus logical offset (5, -4) maps every point to the same device pixel as
    // the plain drawing.
    SetViewportOrgEx(shifted.dc(), -5, 4, &old);
    // A fresh DC starts with its viewport origin at 0, 0.
    EXPECT_EQ(old.x, 0);
    k.draw(shifted.dc(), 5, -4, src.dc());
    EXPECT_EQ(plain.Snapshot(), shifted.Snapshot());
    // A canvas left all white would make the comparison pass without testing anything.
    EXPECT_NE(plain.Count(RGB(255, 255, 255)), 24 * 14) << "the drawing drew nothing";
  }
}

// The clip region is taken in device pixels, while GetClipBox reports it in logical coordinates
// after the viewport origin.
TEST(Clip, ClipRegionIsInDeviceCoordinatesAndClipBoxInLogical) {
  MemoryCanvas c(20, 20);
  SetViewportOrgEx(c.dc(), 4, 2, nullptr);
  HRGN rgn = CreateRectRgn(5, 5, 10, 10);
  EXPECT_EQ(SelectClipRgn(c.dc(), rgn), SIMPLEREGION);
  DeleteObject(rgn); // the DC keeps its own copy
  RECT box;
  EXPECT_EQ(GetClipBox(c.dc(), &box), SIMPLEREGION);
  // Device 5 to 10 across and down, less the origin (4, 2), gives logical 1 to 6 and 3 to 8.
  EXPECT_EQ(box.left, 1);
  EXPECT_EQ(box.top, 3);
  EXPECT_EQ(box.right, 6);
  EXPECT_EQ(box.bottom, 8);
  // The fill covers the whole canvas, but only the clip's 5 x 5 pixels turn black.
  PatBlt(c.dc(), -10, -10, 40, 40, BLACKNESS);
  EXPECT_EQ(c.Count(RGB(0, 0, 0)), 25);
  EXPECT_EQ(c.At(5, 5), RGB(0, 0, 0));
  // Logical (2, 4)-(3, 5) is device (6, 6)-(7, 7), inside the clip, so the region gains a hole.
  EXPECT_EQ(ExcludeClipRect(c.dc(), 2, 4, 3, 5), COMPLEXREGION);
  // Intersecting with a rectangle far away leaves nothing.
  EXPECT_EQ(IntersectClipRect(c.dc(), 100, 100, 101, 101), NULLREGION);
  EXPECT_EQ(GetClipBox(c.dc(), &box), NULLREGION);
  // Selecting no region removes the clip; the box is then the whole 20 x 20 surface in logical
  // terms, -4 to 16 across.
  EXPECT_EQ(SelectClipRgn(c.dc(), nullptr), SIMPLEREGION);
  GetClipBox(c.dc(), &box);
  EXPECT_EQ(box.left, -4);
  EXPECT_EQ(box.right, 16);
}

TEST(Clip, RegionCombinations) {
  HRGN a = CreateRectRgn(0, 0, 10, 10), b = CreateRectRgn(5, 5, 15, 15),
       d = CreateRectRgn(0, 0, 0, 0);
  RECT box;
  // The intersection of the two squares is the single rectangle from (5, 5) to (10, 10).
  EXPECT_EQ(CombineRgn(d, a, b, RGN_AND), SIMPLEREGION);
  GetRgnBox(d, &box);
  EXPECT_EQ(box.left, 5);
  EXPECT_EQ(box.right, 10);
  EXPECT_EQ(CombineRgn(d, a, b, RGN_XOR), COMPLEXREGION);
  // Exclusive or drops the shared block, so (7, 7) is outside while points in only one square
  // stay.
  EXPECT_FALSE(PtInRegion(d, 7, 7));
  EXPECT_TRUE(PtInRegion(d, 12, 12));
  EXPECT_TRUE(PtInRegion(d, 2, 2));
  // A region less itself is empty.
  EXPECT_EQ(CombineRgn(d, a, a, RGN_DIFF), NULLREGION);
  for (HRGN h : {a, b, d})
    EXPECT_TRUE(DeleteObject(h));
  // Deleting a handle a second time fails.
  EXPECT_FALSE(DeleteObject(a)); // already gone
}

// The DC draws at buffer offset (7, 5) and only inside the visible region, which lacks the 2 x 8
// strip of a child window.
TEST(SurfaceDC, DrawsAtOriginAndNeverOutsideVisible) {
  std::vector<uint32_t> pixels(30 * 20, 0x123456);
  win32::PixelBuffer buf{pixels.data(), 30, 20, 30};
  win32::Region visible(RECT{0, 0, 10, 8});
  visible.Subtract(RECT{4, 0, 6, 8}); // a child window's hole
  HDC dc = win32::CreateSurfaceDC(buf, POINT{7, 5}, visible);
  ASSERT_NE(dc, nullptr);
  RECT all{-100, -100, 100, 100};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  int black = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x) {
      // Buffer pixel (x, y) is window pixel (x - 7, y - 5); only visible ones may turn black.
      const bool in = visible.Contains(x - 7, y - 5);
      EXPECT_EQ(pixels[y * 30 + x] == 0, in) << x << "," << y;
      black += in;
    }
  // The 10 x 8 region less the 2 x 8 hole leaves 64 pixels.
  EXPECT_EQ(black, 80 - 16);
  RECT box;
  EXPECT_EQ(GetClipBox(dc, &box), COMPLEXREGION);
  EXPECT_EQ(box.right, 10);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0));
  // A pixel in the hole is outside the visible region, so it cannot be read.
  EXPECT_EQ(GetPixel(dc, 5, 0), CLR_INVALID);
  EXPECT_TRUE(DeleteDC(dc));
  // The DC is gone after the first delete, so a second fails.
  EXPECT_FALSE(DeleteDC(dc));
}

// A new DC holds the white stock brush; SelectObject hands back whatever was selected before.
TEST(Objects, SelectReturnsPreviousAndDeletedSelectionStaysUsable) {
  MemoryCanvas c(4, 4);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  HGDIOBJ old = SelectObject(c.dc(), red);
  EXPECT_EQ(old, GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(GetCurrentObject(c.dc(), OBJ_BRUSH), red);
  // Deletion succeeds while the brush is selected, and the fill below still paints with it.
  EXPECT_TRUE(DeleteObject(red)); // still selected: it lives until deselected
  PatBlt(c.dc(), 0, 0, 4, 4, PATCOPY);
  EXPECT_EQ(c.At(3, 3), RGB(255, 0, 0));
  EXPECT_EQ(SelectObject(c.dc(), old), static_cast<HGDIOBJ>(red));
  EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_PEN))); // stock objects ignore deletion
  EXPECT_EQ(GetObjectType(GetStockObject(BLACK_PEN)), DWORD(OBJ_PEN));
  // Selecting a null handle selects nothing and returns null.
  EXPECT_EQ(SelectObject(c.dc(), nullptr), nullptr);
}

// A memory canvas in both row orders reports its size, 4 bytes per pixel, and where on-screen row
// 0 lies in memory.
TEST(Objects, BitmapSizesAndDibRowOrder) {
  for (bool top_down : {true, false}) {
    MemoryCanvas c(5, 3, RGB(0, 0, 0), top_down);
    BITMAP bm{};
    ASSERT_EQ(GetObjectA(c.bitmap(), sizeof bm, &bm), int(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 5);
    EXPECT_EQ(bm.bmHeight, 3);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    // Five pixels of 4 bytes each make a 20-byte row.
    EXPECT_EQ(bm.bmWidthBytes, 20);
    ASSERT_NE(bm.bmBits, nullptr);
    SetPixel(c.dc(), 1, 0, RGB(0x11, 0x22, 0x33)); // the top row on screen
    const uint32_t* mem = static_cast<const uint32_t*>(bm.bmBits);
    // In a bottom-up DIB the top row on screen is the last row in memory, row 2 of 3.
    const int mem_row = top_down ? 0 : 2;
    EXPECT_EQ(mem[mem_row * 5 + 1], 0x112233u) << (top_down ? "top-down" : "bottom-up");
    EXPECT_EQ(c.At(1, 0), RGB(0x11, 0x22, 0x33));
    // A bitmap lives in one memory DC at a time and cannot be deleted while there.
    HDC other = CreateCompatibleDC(c.dc());
    // Selection fails because the bitmap is already selected into the canvas's DC.
    EXPECT_EQ(SelectObject(other, c.bitmap()), nullptr);
    EXPECT_FALSE(DeleteObject(c.bitmap()));
    DeleteDC(other);
  }
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP compat = CreateCompatibleBitmap(dc, 7, 9);
  BITMAP bm{};
  GetObjectA(compat, sizeof bm, &bm);
  // Width times 100 plus height packs both sizes into one value: 7 x 9 gives 709.
  EXPECT_EQ(bm.bmWidth * 100 + bm.bmHeight, 709);
  // A zero width gives no bitmap.
  EXPECT_EQ(CreateCompatibleBitmap(dc, 0, 5), nullptr);
  DeleteObject(compat);
  DeleteDC(dc);
}

TEST(Objects, SaveAndRestoreState) {
  MemoryCanvas c(4, 4);
  // The returned level names this state for RestoreDC.
  const int level = SaveDC(c.dc());
  SetViewportOrgEx(c.dc(), 2, 2, nullptr);
  SetTextColor(c.dc(), RGB(1, 2, 3));
  IntersectClipRect(c.dc(), 0, 0, 1, 1);
  SelectObject(c.dc(), GetStockObject(BLACK_BRUSH));
  // Restoring undoes the origin, text color, clip and brush set after the save.
  EXPECT_TRUE(RestoreDC(c.dc(), level));
  POINT org;
  GetViewportOrgEx(c.dc(), &org);
  EXPECT_EQ(org.x, 0);
  EXPECT_EQ(GetTextColor(c.dc()), RGB(0, 0, 0));
  EXPECT_EQ(GetCurrentObject(c.dc(), OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
  RECT box;
  EXPECT_EQ(GetClipBox(c.dc(), &box), SIMPLEREGION);
  EXPECT_EQ(box.right, 4);
  // The level was used up by the first restore, so it no longer exists.
  EXPECT_FALSE(RestoreDC(c.dc(), level));
}

// A bitmap that only a saved state holds can be deleted, as on the platform: its handle dies
// at once, the state keeps its memory until it is restored or thrown away, and RestoreDC keeps
// the bitmap selected now. A bitmap the state holds that is still alive comes back.
TEST(Objects, ABitmapOnlyASavedStateHoldsCanBeDeleted) {
  // The DC starts with its own bitmap, kept as original so it can be selected back.
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP first = CreateCompatibleBitmap(dc, 3, 2);
  HBITMAP second = CreateCompatibleBitmap(dc, 5, 4);
  HGDIOBJ original = SelectObject(dc, first);
  const int outer = SaveDC(dc);
  SelectObject(dc, second);
  const int inner = SaveDC(dc);
  // Each save adds one level to the stack.
  ASSERT_EQ(inner, outer + 1);
  EXPECT_FALSE(DeleteObject(second)) << "selected";
  SelectObject(dc, original);
  // first is neither selected nor held by the inner state, so deletion goes through.
  EXPECT_TRUE(DeleteObject(first)) << "only the outer state holds it";
  // The deleted handle no longer names an object of any type.
  EXPECT_EQ(GetObjectType(first), 0u);
  EXPECT_TRUE(RestoreDC(dc, inner));
  // The inner state held second, which is still alive, so it is selected again.
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), static_cast<HGDIOBJ>(second)) << "alive";
  EXPECT_TRUE(RestoreDC(dc, outer));
  // The outer state held first, which is deleted, so the bitmap now selected stays.
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), static_cast<HGDIOBJ>(second)) << "first is gone";
  BITMAP bm{};
  ASSERT_EQ(GetObjectA(GetCurrentObject(dc, OBJ_BITMAP), sizeof bm, &bm), int(sizeof bm));
  // The bitmap left selected is the 5 x 4 one: 5 x 100 + 4.
  EXPECT_EQ(bm.bmWidth * 100 + bm.bmHeight, 504);

  // A state thrown away with its DC lets go of a deleted bitmap too.
  HBITMAP third = CreateCompatibleBitmap(dc, 2, 2);
  SelectObject(dc, third);
  SaveDC(dc);
  SelectObject(dc, original);
  EXPECT_TRUE(DeleteObject(third));
  // Deleting the DC throws away the saved state that still held the deleted third.
  DeleteDC(dc);
  // second is selected nowhere once its DC is gone, so it can be deleted.
  EXPECT_TRUE(DeleteObject(second));
}

// The clip region is device-space and outlives a change of bitmap; RestoreDC brings the
// bitmap and the clip back together.
TEST(Clip, FollowsTheSelectedBitmapAndComesBackWithRestoreDC) {
  MemoryCanvas small(4, 4);
  uint32_t* bits = nullptr;
  HBITMAP big = MakeDib(8, 8, &bits);
  std::fill(bits, bits + 64, 0xFFFFFFu);
  // Saves the canvas's own bitmap and the absence of a clip.
  ASSERT_NE(SaveDC(small.dc()), 0);
  HRGN rgn = CreateRectRgn(2, 2, 6, 6);
  // The clip is device pixels 2 to 6 each way, wider than the 4 x 4 bitmap selected now.
  SelectClipRgn(small.dc(), rgn);
  // Changing the bitmap leaves the clip as it was.
  SelectObject(small.dc(), big);
  PatBlt(small.dc(), 0, 0, 8, 8, BLACKNESS);
  // The whole 4 x 4 clip turns black on the 8 x 8 bitmap: 16 pixels.
  EXPECT_EQ(std::count(bits, bits + 64, 0u), 16); // all of the clip, not its part inside 4 x 4
  // Row 2, column 5 lies inside the clip but outside the old 4 x 4 bitmap.
  EXPECT_EQ(bits[2 * 8 + 5], 0u);

  // A level of -1 restores the most recent save.
  EXPECT_TRUE(RestoreDC(small.dc(), -1));
  EXPECT_EQ(GetCurrentObject(small.dc(), OBJ_BITMAP), small.bitmap());
  PatBlt(small.dc(), 0, 0, 4, 4, BLACKNESS);
  // The clip saved with the bitmap was none, so all 16 pixels turn black.
  EXPECT_EQ(small.Count(RGB(0, 0, 0)), 16);
  // The restore deselected big, so deletion succeeds.
  EXPECT_TRUE(DeleteObject(big)); // deselected by the restore
  DeleteObject(rgn);
}

// System colors come from a fixed palette of grays, white, black and navy.
TEST(SysColors, ClassicPalette) {
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192));
  EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), RGB(128, 128, 128));
  EXPECT_EQ(GetSysColor(COLOR_BTNHIGHLIGHT), RGB(255, 255, 255));
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
  EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), RGB(0, 0, 0));
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), RGB(0, 0, 128));
  EXPECT_EQ(GetSysColor(COLOR_ACTIVECAPTION), RGB(0, 0, 128));
  LOGBRUSH lb{};
  GetObjectA(GetSysColorBrush(COLOR_INFOBK), sizeof lb, &lb);
  EXPECT_EQ(lb.lbColor, GetSysColor(COLOR_INFOBK));
  // Each call for one color index returns the same brush handle.
  EXPECT_EQ(GetSysColorBrush(COLOR_INFOBK), GetSysColorBrush(COLOR_INFOBK));
}

// Coordinates far outside any surface must neither crash nor take long: the work is
// bounded by what can show.
TEST(Robustness, ExtremeCoordinatesAreHarmless) {
  // Every call below mixes the extremes of 32-bit coordinates, where sums and sizes would overflow
  // if computed naively.
  const int lo = INT32_MIN, hi = INT32_MAX;
  MemoryCanvas src(4, 4);
  const std::function<void(HDC)> calls[] = {
      [&](HDC dc) {
        RECT r{lo, lo, hi, hi};
        FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      },
      [&](HDC dc) { PatBlt(dc, hi, hi, hi, hi, PATCOPY); },
      [&](HDC dc) { PatBlt(dc, lo, lo, lo, lo, DSTINVERT); },
      [&](HDC dc) { BitBlt(dc, lo, lo, hi, hi, src.dc(), hi, lo, SRCCOPY); },
      [&](HDC dc) { BitBlt(dc, 0, 0, lo, lo, src.dc(), 0, 0, SRCAND); },
      [&](HDC dc) { StretchBlt(dc, lo / 2, lo / 2, hi, hi, src.dc(), 0, 0, 4, 4, SRCCOPY); },
      [&](HDC dc) { StretchBlt(dc, 0, 0, 8, 8, src.dc(), lo, lo, hi, hi, SRCCOPY); },
      [&](HDC dc) { Rectangle(dc, lo, lo, hi, hi); },
      [&](HDC dc) { Ellipse(dc, lo, lo, hi, hi); },
      [&](HDC dc) {
        MoveToEx(dc, lo, lo + 7, nullptr);
        LineTo(dc, hi, hi - 3);
      },
      [&](HDC dc) {
        const POINT pts[] = {{lo, lo}, {hi, 0}, {0, hi}};
        Polygon(dc, pts, 3);
      },
      [&](HDC dc) { TextOutA(dc, hi, hi, "Wide", 4); },
      [&](HDC dc) {
        RECT r{lo, lo, hi, hi};
        DrawTextA(dc, "a b c", -1, &r, DT_WORDBREAK | DT_CENTER);
      },
      [&](HDC dc) {
        HRGN rgn = CreateRectRgn(lo, lo, hi, hi);
        // Offsetting over and over pushes the region's coordinates far past any range it could
        // hold.
        for (int i = 0; i < 40; ++i)
          OffsetRgn(rgn, hi, lo);
        SelectClipRgn(dc, rgn);
        DeleteObject(rgn);
      },
      [&](HDC dc) {
        SetViewportOrgEx(dc, hi, lo, nullptr);
        // The rectangle's corners are reversed and the viewport origin is at the extremes too.
        RECT r{lo, hi, hi, lo};
        FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        IntersectClipRect(dc, lo, lo, hi, hi);
      },
  };
  int index = 0;
  for (const auto& call : calls) {
    SCOPED_TRACE(index++);
    MemoryCanvas c(16, 16);
    // Each call gets a fresh 16 x 16 canvas.
    call(c.dc());
    // The DC is still sound: back at the origin without a clip, a small fill lands.
    SetViewportOrgEx(c.dc(), 0, 0, nullptr);
    SelectClipRgn(c.dc(), nullptr);
    RECT mark{3, 3, 5, 5};
    // A brush handle of a system color index plus one paints with that system color.
    FillRect(c.dc(), &mark, reinterpret_cast<HBRUSH>(COLOR_HIGHLIGHT + 1));
    EXPECT_EQ(c.At(4, 4), GetSysColor(COLOR_HIGHLIGHT));
    // Exactly the 2 x 2 mark holds the color, so the fill was neither shifted nor clipped.
    EXPECT_EQ(c.Count(GetSysColor(COLOR_HIGHLIGHT)), 4);
  }
  // The first call covers the whole surface however far its rectangle reaches.
  MemoryCanvas c(16, 16);
  calls[0](c.dc());
  // Clipped to the surface, the huge fill blackens all 256 pixels.
  EXPECT_EQ(c.Count(RGB(0, 0, 0)), 16 * 16);
}

} // namespace
