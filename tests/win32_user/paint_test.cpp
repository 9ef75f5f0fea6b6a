// The paint cycle (invalidate, erase, paint), clipping of children, and window scrolling.
#include <gtest/gtest.h>

#include <map>

#include "recorder.h"

using test::MakeChild;
using test::MakeTop;
using test::MessagesOf;
using test::Recorder;

namespace {

constexpr COLORREF kBlue = RGB(0, 0, 255), kRed = RGB(255, 0, 0);

class Paint : public ::testing::Test {
protected:
  void SetUp() override {
    test::FreshDesktop();
    Recorder::Get().handler = [this](HWND h, UINT msg, WPARAM, LPARAM, LRESULT* r) {
      if (msg != WM_PAINT || !colours.count(h)) return false;
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      last_paint_rect[h] = ps.rcPaint;
      HBRUSH b = CreateSolidBrush(colours[h]);
      RECT all{0, 0, 1000, 1000};
      FillRect(dc, &all, b);
      DeleteObject(b);
      EndPaint(h, &ps);
      *r = 0;
      return true;
    };
  }
  std::map<HWND, COLORREF> colours;
  std::map<HWND, RECT> last_paint_rect;
};

uint32_t Pixel(HWND top, int x, int y) {
  return headless::WindowPixels(top).At(x, y);
}
uint32_t Rgb(COLORREF c) {
  return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

TEST_F(Paint, InvalidateErasesThenPaintsOnlyWhenTheQueueIsEmpty) {
  HWND w = MakeTop(WS_POPUP | WS_VISIBLE, {0, 0, 200, 100});
  headless::PumpMessages();
  Recorder::Get().Clear();

  RECT r{10, 10, 50, 30};
  InvalidateRect(w, &r, TRUE);
  PostMessageA(w, WM_USER, 0, 0);
  headless::PumpMessages();
  EXPECT_EQ(MessagesOf(w, {WM_USER, WM_PAINT, WM_ERASEBKGND}),
            (std::vector<UINT>{WM_USER, WM_PAINT, WM_ERASEBKGND}));

  Recorder::Get().Clear();
  InvalidateRect(w, &r, FALSE);
  headless::PumpMessages();
  EXPECT_EQ(MessagesOf(w, {WM_PAINT, WM_ERASEBKGND}), (std::vector<UINT>{WM_PAINT}));

  Recorder::Get().Clear();
  InvalidateRect(w, &r, TRUE);
  ValidateRect(w, nullptr);
  headless::PumpMessages();
  EXPECT_TRUE(MessagesOf(w, {WM_PAINT}).empty());

  // UpdateWindow paints at once, without the queue.
  InvalidateRect(w, &r, FALSE);
  Recorder::Get().Clear();
  UpdateWindow(w);
  EXPECT_EQ(MessagesOf(w, {WM_PAINT}), (std::vector<UINT>{WM_PAINT}));
  RECT u;
  EXPECT_FALSE(GetUpdateRect(w, &u, FALSE));
}

TEST_F(Paint, PaintRectangleIsTheUpdateRegionAndErasingUsesTheClassBrush) {
  HWND w = MakeTop(WS_POPUP | WS_VISIBLE, {0, 0, 200, 100});
  colours[w] = kBlue;
  headless::PumpMessages();
  EXPECT_EQ(Pixel(w, 5, 5), Rgb(kBlue));
  RECT r{10, 10, 50, 30}, r2{100, 60, 120, 70};
  InvalidateRect(w, &r, FALSE);
  InvalidateRect(w, &r2, FALSE);
  headless::PumpMessages();
  RECT p = last_paint_rect[w];
  EXPECT_EQ(p.left, 10);
  EXPECT_EQ(p.top, 10);
  EXPECT_EQ(p.right, 120);
  EXPECT_EQ(p.bottom, 70);

  // Erased by the default handler with the class brush (button face), then left unpainted.
  colours.erase(w);
  InvalidateRect(w, &r, TRUE);
  headless::PumpMessages();
  EXPECT_EQ(Pixel(w, 20, 20), Rgb(GetSysColor(COLOR_BTNFACE)));
  EXPECT_EQ(Pixel(w, 5, 5), Rgb(kBlue)); // outside the update region nothing changed
}

TEST_F(Paint, ParentPaintIsClippedAroundChildren) {
  HWND top = MakeTop(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, {0, 0, 200, 100});
  HWND child = MakeChild(top, WS_VISIBLE, {50, 20, 100, 60});
  colours[top] = kBlue;
  colours[child] = kRed;
  headless::PumpMessages();
  EXPECT_EQ(Pixel(top, 10, 10), Rgb(kBlue));
  EXPECT_EQ(Pixel(top, 60, 30), Rgb(kRed));

  // The parent repaints alone and its fill does not reach into the child.
  Recorder::Get().Clear();
  InvalidateRect(top, nullptr, TRUE);
  headless::PumpMessages();
  EXPECT_EQ(MessagesOf(child, {WM_PAINT}).size(), 0u);
  EXPECT_EQ(MessagesOf(top, {WM_PAINT}).size(), 1u);
  EXPECT_EQ(Pixel(top, 60, 30), Rgb(kRed));
  EXPECT_EQ(Pixel(top, 49, 30), Rgb(kBlue));

  // Parents are painted before their children.
  Recorder::Get().Clear();
  colours[child] = RGB(0, 255, 0);
  RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
  headless::PumpMessages();
  std::vector<HWND> order;
  for (auto& m : Recorder::Get().log)
    if (m.msg == WM_PAINT) order.push_back(m.hwnd);
  EXPECT_EQ(order, (std::vector<HWND>{top, child}));
  EXPECT_EQ(Pixel(top, 60, 30), 0x00FF00u);
}

// Paints each row in its own colour through GetDC: row y gets 0x0000yy.
void PaintRows(HWND w, int height) {
  HDC dc = GetDC(w);
  for (int y = 0; y < height; ++y) {
    HBRUSH b = CreateSolidBrush(RGB(0, 0, y));
    RECT row{0, y, 1000, y + 1};
    FillRect(dc, &row, b);
    DeleteObject(b);
  }
  ReleaseDC(w, dc);
}

TEST_F(Paint, ScrollWindowExMovesPixelsWithoutInvalidating) {
  HWND w = MakeTop(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  headless::PumpMessages();
  PaintRows(w, 100);
  EXPECT_EQ(Pixel(w, 5, 40), 40u);

  RECT upd;
  int kind = ScrollWindowEx(w, 0, -10, nullptr, nullptr, nullptr, &upd, 0);
  EXPECT_EQ(kind, SIMPLEREGION);
  EXPECT_EQ(upd.top, 90);
  EXPECT_EQ(upd.bottom, 100);
  for (int y : {0, 40, 89})
    EXPECT_EQ(Pixel(w, 5, y), static_cast<uint32_t>(y + 10)) << y;
  EXPECT_EQ(Pixel(w, 5, 95), 95u); // the uncovered strip keeps its old pixels
  RECT u;
  EXPECT_FALSE(GetUpdateRect(w, &u, FALSE));

  // With a clip rectangle only the pixels inside it move.
  PaintRows(w, 100);
  RECT clip{0, 20, 100, 50};
  ScrollWindowEx(w, 0, 5, nullptr, &clip, nullptr, nullptr, 0);
  EXPECT_EQ(Pixel(w, 5, 10), 10u);
  EXPECT_EQ(Pixel(w, 5, 30), 25u);
  EXPECT_EQ(Pixel(w, 5, 20), 20u); // uncovered at the top of the clip
  EXPECT_EQ(Pixel(w, 5, 60), 60u);

  // Asked to, it invalidates the uncovered strip.
  ScrollWindowEx(w, 0, -10, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE);
  ASSERT_TRUE(GetUpdateRect(w, &u, FALSE));
  EXPECT_EQ(u.top, 90);
  EXPECT_EQ(u.bottom, 100);
}

// Every pixel lands where the move takes it, in every direction, also when a child window
// splits the area into several pieces.
TEST_F(Paint, ScrollWindowExMovesEveryPixelWhateverTheDirection) {
  HWND w = MakeTop(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  MakeChild(w, WS_CHILD | WS_VISIBLE, {40, 40, 60, 60});
  headless::PumpMessages();
  auto inChild = [](int x, int y) { return x >= 40 && x < 60 && y >= 40 && y < 60; };
  struct Move {
    int dx, dy;
  } moves[] = {{7, 5}, {-7, -5}, {7, -5}, {-7, 5}, {9, 0}, {-9, 0}, {0, 3}};
  for (const Move& m : moves) {
    SCOPED_TRACE(testing::Message() << m.dx << "," << m.dy);
    HDC dc = GetDC(w);
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) {
        HBRUSH b = CreateSolidBrush(RGB(x, y, 0x80));
        RECT px{x, y, x + 1, y + 1};
        FillRect(dc, &px, b);
        DeleteObject(b);
      }
    ReleaseDC(w, dc);
    headless::Image before = headless::WindowPixels(w);
    ScrollWindowEx(w, m.dx, m.dy, nullptr, nullptr, nullptr, nullptr, 0);
    headless::Image after = headless::WindowPixels(w);
    int wrong = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) {
        if (inChild(x, y)) continue;
        int sx = x - m.dx, sy = y - m.dy;
        bool moved = sx >= 0 && sy >= 0 && sx < 100 && sy < 100 && !inChild(sx, sy);
        wrong += after.At(x, y) != (moved ? before.At(sx, sy) : before.At(x, y));
      }
    EXPECT_EQ(wrong, 0);
  }
}

// What a device context still open has drawn moves with everything else and shows in its new
// place at once: the display moves its copy only after catching up with the back buffer.
TEST_F(Paint, ScrollWindowExShowsWhatAnOpenDcDrewInItsNewPlace) {
  HWND w = MakeTop(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  headless::PumpMessages();
  PaintRows(w, 100);
  HDC dc = GetDC(w);
  HBRUSH red = CreateSolidBrush(kRed);
  RECT square{10, 50, 20, 60};
  FillRect(dc, &square, red);
  DeleteObject(red);
  EXPECT_EQ(Pixel(w, 15, 55), 55u) << "not shown while the DC is open";
  ScrollWindowEx(w, 0, -10, nullptr, nullptr, nullptr, nullptr, 0);
  EXPECT_EQ(Pixel(w, 15, 45), Rgb(kRed));
  EXPECT_EQ(Pixel(w, 15, 55), 65u);
  ReleaseDC(w, dc);
  EXPECT_EQ(Pixel(w, 15, 45), Rgb(kRed));
}

TEST_F(Paint, RegionsGoInAndComeOutAsRegionHandles) {
  HWND w = MakeTop(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  headless::PumpMessages();
  HRGN rgn = CreateRectRgn(10, 10, 20, 20);
  HRGN other = CreateRectRgn(50, 60, 70, 80);
  CombineRgn(rgn, rgn, other, RGN_OR);
  RedrawWindow(w, nullptr, rgn, RDW_INVALIDATE);
  RECT u;
  ASSERT_TRUE(GetUpdateRect(w, &u, FALSE));
  EXPECT_EQ(u.left, 10);
  EXPECT_EQ(u.bottom, 80);
  // The update region itself, not only its bounds: the two pieces and nothing between.
  HRGN update = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetUpdateRgn(w, update, FALSE), COMPLEXREGION);
  EXPECT_TRUE(EqualRgn(update, rgn));
  EXPECT_FALSE(PtInRegion(update, 30, 30));
  ValidateRect(w, nullptr);
  EXPECT_EQ(GetUpdateRgn(w, update, FALSE), NULLREGION);

  HRGN uncovered = CreateRectRgn(0, 0, 0, 0);
  ScrollWindowEx(w, 7, 0, nullptr, nullptr, uncovered, nullptr, 0);
  RECT box;
  GetRgnBox(uncovered, &box);
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.right, 7);
  EXPECT_EQ(box.bottom, 100);
  EXPECT_FALSE(GetUpdateRect(w, &u, FALSE));
  for (HRGN h : {rgn, other, uncovered, update})
    DeleteObject(h);
}

// Drawing switched off with WM_SETREDRAW holds the paint back until it is switched on.
TEST_F(Paint, SetRedrawHoldsPaintingBack) {
  HWND w = MakeTop(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  headless::PumpMessages();
  Recorder::Get().Clear();
  SendMessageA(w, WM_SETREDRAW, FALSE, 0);
  InvalidateRect(w, nullptr, TRUE);
  headless::PumpMessages();
  EXPECT_TRUE(MessagesOf(w, {WM_PAINT}).empty());
  SendMessageA(w, WM_SETREDRAW, TRUE, 0);
  headless::PumpMessages();
  EXPECT_EQ(MessagesOf(w, {WM_PAINT}).size(), 1u);
}

} // namespace
