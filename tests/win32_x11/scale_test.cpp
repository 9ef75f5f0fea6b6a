// A screen of high dpi shows our windows at twice or three times the size: positions, sizes,
// pixels and the pointer all go through the scale, so the program still works in its own
// 96-dpi pixels.
#include "x11_fixture.h" // first: Xlib's macros must not meet GoogleTest's names

#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>

#include <cstring>
#include <windowsx.h>

#include "support/scoped_env.h"
#include "win32/x11/x11_scale.h"
#include "win32/x11/x11_screenshot.h"

namespace x11test {
namespace {

TEST(X11ScaleChoice, TwiceFrom192DpiThriceFrom288) {
  const std::pair<double, int> table[] = {{72, 1},  {96, 1},  {191.5, 1}, {192, 2},
                                          {240, 2}, {287, 2}, {288, 3},   {600, 3}};
  for (auto [dpi, scale] : table)
    EXPECT_EQ(win32::x11::ScaleForDpi(dpi), scale) << dpi << " dpi";
}

// The desktop's Xft.dpi wins over the physical size; ANKETA_SCALE wins over both, and a value
// it cannot mean is ignored.
using X11ScaleOfTheDesktop = XvfbTest;

TEST_F(X11ScaleOfTheDesktop, XftDpiAndAnketaScaleChooseIt) {
  Display* dpy = XOpenDisplay(display().c_str());
  ASSERT_TRUE(dpy);
  Atom resources = XInternAtom(dpy, "RESOURCE_MANAGER", False);
  struct Case {
    const char* resources; // on the root window; null for none
    const char* env;       // ANKETA_SCALE; null for unset
    int scale;
  };
  const Case cases[] = {
      {nullptr, nullptr, 1},           // the server's own 100 dpi
      {"Xft.dpi:\t192\n", nullptr, 2}, //
      {"Xft.antialias:\t1\nXft.dpi:\t288\n", nullptr, 3},
      {"Xft.dpi:\t288\n", "1", 1},       //
      {nullptr, "2", 2},                 //
      {"Xft.dpi:\t192\n", "4", 2},       // ignored, with a warning
      {"Xft.dpi:\tlarge\n", nullptr, 1}, // no number: the physical size
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.resources ? c.resources : "no resources") +
                 ", ANKETA_SCALE=" + (c.env ? c.env : "unset"));
    if (c.resources)
      XChangeProperty(dpy, DefaultRootWindow(dpy), resources, XA_STRING, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(c.resources),
                      static_cast<int>(strlen(c.resources)));
    else
      XDeleteProperty(dpy, DefaultRootWindow(dpy), resources);
    XSync(dpy, False);
    ScopedEnv env("ANKETA_SCALE", c.env);
    auto backend = win32::x11::X11Backend::Open(display().c_str());
    ASSERT_TRUE(backend);
    EXPECT_EQ(backend->scale(), c.scale);
  }
  XDeleteProperty(dpy, DefaultRootWindow(dpy), resources);
  XCloseDisplay(dpy);
}

// A server of 200 dpi (by its physical size alone): our windows at twice the size.
class X11Scaled : public X11Test {
protected:
  static constexpr int kWidth = 1280, kHeight = 960;

  void SetUp() override {
    ScopedEnv automatic("ANKETA_SCALE", nullptr);
    if (!server_.Start(kWidth, kHeight, 200)) GTEST_SKIP() << "Xvfb cannot be started";
    Connect(server_.display());
    ASSERT_EQ(backend_->scale(), 2);
  }

  XWindowAttributes Attributes(HWND h) {
    Sync();
    XWindowAttributes a{};
    EXPECT_TRUE(XGetWindowAttributes(other_, XWindowOf(h), &a));
    return a;
  }

  testsupport::XServer server_;
};

TEST_F(X11Scaled, WindowsPixelsAndThePointerGoThroughTheScale) {
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), kWidth / 2);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), kHeight / 2);

  // A one-pixel child shows as a two-by-two block with sharp edges.
  HWND top = MakeWindow(WS_POPUP, {30, 20, 130, 70});
  HWND dot = MakeWindow(WS_CHILD | WS_VISIBLE, {10, 10, 11, 11}, "", top);
  ShowWindow(top, SW_SHOW);
  PumpIdle();
  XWindowAttributes a = Attributes(top);
  EXPECT_EQ(a.x, 60);
  EXPECT_EQ(a.y, 40);
  EXPECT_EQ(a.width, 200);
  EXPECT_EQ(a.height, 100);
  // Each way of presenting paints in colours of its own, so neither can pass on the other's.
  struct Way {
    bool shared;
    COLORREF ground, spot;
    uint32_t ground_rgb, spot_rgb;
  };
  for (Way way : {Way{true, RGB(200, 30, 40), RGB(10, 220, 30), 0xC81E28u, 0x0ADC1Eu},
                  Way{false, RGB(20, 40, 200), RGB(250, 240, 10), 0x1428C8u, 0xFAF00Au}}) {
    SCOPED_TRACE(way.shared ? "through shared memory" : "through plain requests");
    backend_->SetSharedMemory(way.shared);
    TestWindows::SetColour(top, way.ground);
    TestWindows::SetColour(dot, way.spot);
    RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    PumpIdle();
    Sync();
    win32::x11::ScreenImage shot = win32::x11::GrabScreen(other_);
    ASSERT_EQ(shot.width, kWidth);
    auto pixel = [&](int x, int y) { return shot.pixels[static_cast<size_t>(y) * kWidth + x]; };
    EXPECT_EQ(pixel(60, 40), way.ground_rgb);
    EXPECT_EQ(pixel(259, 139), way.ground_rgb);
    EXPECT_NE(pixel(260, 140), way.ground_rgb) << "nothing beyond the window";
    for (int y = 59; y <= 62; ++y)
      for (int x = 79; x <= 82; ++x) {
        bool inside = x >= 80 && x <= 81 && y >= 60 && y <= 61;
        EXPECT_EQ(pixel(x, y), inside ? way.spot_rgb : way.ground_rgb) << x << "," << y;
      }
  }

  // Either screen pixel of the dot's block is the dot.
  XTestFakeMotionEvent(other_, -1, 81, 61, CurrentTime);
  XTestFakeButtonEvent(other_, 1, True, CurrentTime);
  XTestFakeButtonEvent(other_, 1, False, CurrentTime);
  XFlush(other_);
  ASSERT_TRUE(PumpUntil([&] { return TestWindows::Saw(dot, WM_LBUTTONUP); }));
  const Seen* down = TestWindows::Last(dot, WM_LBUTTONDOWN);
  ASSERT_TRUE(down);
  EXPECT_EQ(GET_X_LPARAM(down->lparam), 0);
  EXPECT_EQ(GET_Y_LPARAM(down->lparam), 0);

  // Moves by the program and by the desktop agree on where the window is.
  SetWindowPos(top, nullptr, 100, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  PumpIdle();
  a = Attributes(top);
  EXPECT_EQ(a.x, 200);
  EXPECT_EQ(a.y, 100);
  XMoveWindow(other_, XWindowOf(top), 400, 300);
  XFlush(other_);
  EXPECT_TRUE(PumpUntil([&] {
    RECT r;
    GetWindowRect(top, &r);
    return r.left == 200 && r.top == 150 && r.right == 300 && r.bottom == 200;
  }));
}

} // namespace
} // namespace x11test
