// Scrolling a window on a real X server: the server moves the pixels it shows and only the
// strip the scroll uncovers is sent; what another window hid from the copy is sent again. On
// a screen of normal and of twice the density.
#include "x11_fixture.h" // first: Xlib's macros must not meet GoogleTest's names

#include "support/scoped_env.h"
#include "win32/x11/x11_screenshot.h"

namespace x11test {
namespace {

constexpr RECT kPlace{20, 30, 120, 130};
constexpr COLORREF kStrip = RGB(200, 30, 40); // what WM_PAINT fills with
constexpr uint32_t kStripRgb = 0xC81E28;

// Row y of the rows window shows 0x0000yy.
uint32_t RowRgb(int y) {
  return static_cast<uint32_t>(y);
}

// The parameter is the screen's scale: 1 on the shared server, 2 on one of 200 dpi.
class X11Scroll : public X11Test, public ::testing::WithParamInterface<int> {
protected:
  void SetUp() override {
    if (GetParam() == 1) return X11Test::SetUp();
    ScopedEnv automatic("ANKETA_SCALE", nullptr);
    if (!server_.Start(1280, 960, 200)) GTEST_SKIP() << "Xvfb cannot be started";
    Connect(server_.display());
    ASSERT_EQ(backend_->scale(), 2);
  }

  // A point or a size of ours on the screen.
  int S(int v) const { return v * GetParam(); }

  // A shown 100 x 100 window whose rows are drawn each in its own colour, and shown.
  HWND MakeRowsWindow() {
    HWND h = MakeWindow(WS_POPUP, kPlace);
    TestWindows::SetColour(h, kStrip);
    ShowWindow(h, SW_SHOW);
    PumpIdle();
    HDC dc = GetDC(h);
    for (int y = 0; y < 100; ++y) {
      HBRUSH b = CreateSolidBrush(RGB(0, 0, y));
      RECT row{0, y, 100, y + 1};
      FillRect(dc, &row, b);
      DeleteObject(b);
    }
    ReleaseDC(h, dc);
    Sync();
    return h;
  }

  // Fills a rectangle of the window straight on the server, as another program could.
  void DrawOnServer(HWND h, RECT r, unsigned long pixel) {
    GC gc = XCreateGC(other_, XWindowOf(h), 0, nullptr);
    XSetForeground(other_, gc, pixel);
    XFillRectangle(other_, XWindowOf(h), gc, S(r.left), S(r.top), S(r.right - r.left),
                   S(r.bottom - r.top));
    XFreeGC(other_, gc);
    XSync(other_, False);
  }

  // What the screen shows at a point of the window.
  uint32_t Shown(int x, int y) {
    Sync();
    win32::x11::ScreenImage shot = win32::x11::GrabScreen(other_);
    return shot.pixels[static_cast<size_t>(S(kPlace.top + y)) * shot.width + S(kPlace.left + x)];
  }

  testsupport::XServer server_;
};

TEST_P(X11Scroll, TheServerMovesItsPixelsAndOnlyTheUncoveredStripIsSent) {
  HWND h = MakeRowsWindow();
  ASSERT_EQ(Shown(50, 50), RowRgb(50));
  // A mark the back buffer knows nothing of: sending the moved pixels again would wipe it.
  DrawOnServer(h, RECT{10, 50, 15, 55}, 0xFF00FF);

  ScrollWindowEx(h, 0, -10, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE);
  PumpIdle();
  EXPECT_EQ(Shown(12, 42), 0xFF00FFu) << "the mark moved with the server's pixels";
  EXPECT_EQ(Shown(12, 52), RowRgb(62));
  for (int y : {0, 40, 89})
    EXPECT_EQ(Shown(70, y), RowRgb(y + 10)) << y;
  for (int y : {90, 99})
    EXPECT_EQ(Shown(70, y), kStripRgb) << "the uncovered strip is painted and sent, " << y;
}

TEST_P(X11Scroll, WhatAnotherWindowHidFromTheCopyIsSentFromTheBackBuffer) {
  HWND h = MakeRowsWindow();
  // Another program's window over rows 20 to 39 of the left half: their pixels are gone
  // from the screen, and a copy that reads them has nothing to copy.
  XSetWindowAttributes a{};
  a.override_redirect = True;
  a.background_pixel = 0x00FF00;
  ::Window cover = XCreateWindow(other_, DefaultRootWindow(other_), S(kPlace.left),
                                 S(kPlace.top + 20), S(50), S(20), 0, CopyFromParent, InputOutput,
                                 CopyFromParent, CWOverrideRedirect | CWBackPixel, &a);
  XMapWindow(other_, cover);
  XSync(other_, False);
  PumpIdle();
  ASSERT_EQ(Shown(25, 25), 0x00FF00u);

  ScrollWindowEx(h, 0, -10, nullptr, nullptr, nullptr, nullptr, 0);
  EXPECT_EQ(Shown(25, 15), RowRgb(25)) << "copied from under the cover: sent again";
  EXPECT_EQ(Shown(75, 15), RowRgb(25)) << "beside the cover: moved by the server";
  EXPECT_EQ(Shown(25, 45), RowRgb(55));
  EXPECT_EQ(Shown(25, 25), 0x00FF00u);

  // Uncovered, the rows under the cover show as the back buffer holds them.
  XDestroyWindow(other_, cover);
  XSync(other_, False);
  PumpUntil([&] { return Shown(25, 25) == RowRgb(35); });
  EXPECT_EQ(Shown(25, 25), RowRgb(35));
}

INSTANTIATE_TEST_SUITE_P(Scales, X11Scroll, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(info.param == 1 ? "Normal" : "TwiceTheDensity");
                         });

} // namespace
} // namespace x11test
