// Scroll bars and ScrollWindowEx: what SetScrollInfo keeps, what a press on a window's scroll
// bar tells the window, and what scrolling moves and leaves to be painted.
#include "conformance/conformance.h"
#include "conformance/sequence.h"

namespace conformance {
namespace {

using Scrolling = DesktopTest;

TEST_F(Scrolling, SetScrollInfoKeepsThePageAndPositionInRange) {
  HWND h = Top(kRecorderClass, WS_POPUP | WS_VSCROLL, {50, 60, 250, 260});
  struct Row {
    const char* what;
    UINT mask;
    int min, max;
    UINT page;
    int pos;
    int returned; // the position SetScrollInfo answers
    SCROLLINFO kept;
  } rows[] = {
      {"range and page", SIF_RANGE | SIF_PAGE, 0, 99, 10, 0, 0, {0, 0, 0, 99, 10, 0, 0}},
      {"a position past the last page stops at it",
       SIF_POS,
       0,
       0,
       0,
       95,
       90,
       {0, 0, 0, 99, 10, 90, 0}},
      {"a negative position stops at the minimum",
       SIF_POS,
       0,
       0,
       0,
       -4,
       0,
       {0, 0, 0, 99, 10, 0, 0}},
      {"a page longer than the range is cut to it",
       SIF_PAGE,
       0,
       0,
       500,
       0,
       0,
       {0, 0, 0, 99, 100, 0, 0}},
      {"a smaller range brings the position with it",
       SIF_RANGE | SIF_PAGE | SIF_POS,
       10,
       20,
       5,
       50,
       16,
       {0, 0, 10, 20, 5, 16, 0}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    SCROLLINFO in{sizeof(SCROLLINFO), r.mask, r.min, r.max, r.page, r.pos, 0};
    EXPECT_EQ(SetScrollInfo(h, SB_VERT, &in, FALSE), r.returned);
    SCROLLINFO out{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
    EXPECT_TRUE(GetScrollInfo(h, SB_VERT, &out));
    EXPECT_EQ(out.nMin, r.kept.nMin);
    EXPECT_EQ(out.nMax, r.kept.nMax);
    EXPECT_EQ(out.nPage, r.kept.nPage);
    EXPECT_EQ(out.nPos, r.kept.nPos);
  }
  // SetScrollPos answers the position before, and keeps the new one in range too.
  EXPECT_EQ(SetScrollPos(h, SB_VERT, 30, FALSE), 16);
  EXPECT_EQ(GetScrollPos(h, SB_VERT), 16);
}

TEST_F(Scrolling, APressOnAScrollBarArrowOrTrackTellsTheWindowAndEndsTheScroll) {
  HWND h = Top(kRecorderClass, WS_POPUP | WS_VSCROLL | WS_VISIBLE, {50, 60, 250, 260});
  SetForegroundWindow(h);
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 0, 0};
  SetScrollInfo(h, SB_VERT, &info, TRUE);
  Pump();
  Watch(h, "top");
  RECT client;
  GetClientRect(h, &client);
  POINT bar{client.right + GetSystemMetrics(SM_CXVSCROLL) / 2, 0};
  struct Row {
    const char* what;
    int y;
    WPARAM code;
  } rows[] = {
      {"the down arrow", client.bottom - GetSystemMetrics(SM_CYVSCROLL) / 2, SB_LINEDOWN},
      {"the up arrow", GetSystemMetrics(SM_CYVSCROLL) / 2, SB_LINEUP},
      {"the track below the thumb", client.bottom - GetSystemMetrics(SM_CYVSCROLL) - 4,
       SB_PAGEDOWN},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    POINT p{bar.x, r.y};
    ClientToScreen(h, &p);
    Log().clear();
    MouseDown(p);
    MouseUp(p);
    Pump();
    // The window system moves no thumb itself: the position stays until the program sets it.
    EXPECT_TRUE(Matches(
        {{"top", WM_VSCROLL, kW | kL, r.code, 0}, {"top", WM_VSCROLL, kW | kL, SB_ENDSCROLL, 0}}));
    EXPECT_EQ(GetScrollPos(h, SB_VERT), 0);
  }
}

TEST_F(Scrolling, ScrollWindowExMovesThePixelsAndLeavesTheUncoveredStrip) {
  HWND h = Top(kRecorderClass, WS_POPUP | WS_VISIBLE, {50, 60, 150, 160});
  Pump();
  HDC dc = GetDC(h);
  RECT band{0, 40, 100, 50};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(dc, &band, red);
  ValidateRect(h, nullptr);
  RECT update{};
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  ScrollWindowEx(h, 0, -15, nullptr, nullptr, region, &update, SW_INVALIDATE);
  EXPECT_EQ(update.top, 85);
  EXPECT_EQ(update.bottom, 100);
  EXPECT_EQ(update.left, 0);
  EXPECT_EQ(update.right, 100);
  RECT box;
  EXPECT_EQ(GetRgnBox(region, &box), SIMPLEREGION);
  EXPECT_EQ(box.top, 85);
  RECT pending;
  EXPECT_TRUE(GetUpdateRect(h, &pending, FALSE));
  EXPECT_EQ(pending.top, 85);
  EXPECT_EQ(GetPixel(dc, 10, 30), RGB(255, 0, 0)); // the band, 15 pixels up
  EXPECT_NE(GetPixel(dc, 10, 45), RGB(255, 0, 0));
  // Scrolling a part: only the part moves, and the strip it leaves is the part's.
  ValidateRect(h, nullptr);
  RECT part{0, 0, 50, 100};
  ScrollWindowEx(h, 10, 0, &part, &part, nullptr, &update, SW_INVALIDATE);
  EXPECT_EQ(update.left, 0);
  EXPECT_EQ(update.right, 10);
  EXPECT_EQ(GetPixel(dc, 15, 30), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 60, 30), RGB(255, 0, 0)); // outside the part: as it was
  // Without SW_INVALIDATE nothing is left to paint.
  ValidateRect(h, nullptr);
  ScrollWindowEx(h, 0, 5, nullptr, nullptr, nullptr, &update, 0);
  EXPECT_FALSE(GetUpdateRect(h, &pending, FALSE));
  ReleaseDC(h, dc);
  DeleteObject(red);
  DeleteObject(region);
}

TEST_F(Scrolling, ScrollWindowExAnswersTheKindOfRegionItLeft) {
  // The documentation: SIMPLEREGION for a rectangular invalidated region.
  SKIP_ON_WINE("Wine answers NULLREGION though it leaves the strip invalid");
  HWND h = Top(kRecorderClass, WS_POPUP | WS_VISIBLE, {50, 60, 150, 160});
  Pump();
  RECT part{0, 0, 50, 100}, update;
  EXPECT_EQ(ScrollWindowEx(h, 0, -15, nullptr, nullptr, nullptr, &update, SW_INVALIDATE),
            SIMPLEREGION);
  EXPECT_EQ(ScrollWindowEx(h, 10, 0, &part, &part, nullptr, &update, SW_INVALIDATE), SIMPLEREGION);
}

} // namespace
} // namespace conformance
