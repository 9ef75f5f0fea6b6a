// Our top-level windows on a real X server: pixels, published properties, close requests,
// moves the desktop makes and the screen size.
#include "x11_fixture.h" // first: Xlib's macros must not meet GoogleTest's names

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include "win32/core/cp1251.h"
#include "win32/x11/x11_properties.h"
#include "win32/x11/x11_screenshot.h"

#include <cstdio>
#include <cstring>

namespace x11test {
namespace {

using win32::x11::ReadProperty;
using win32::x11::ReadWindowProperty;

class X11Window : public X11Test {
protected:
  uint32_t ScreenPixel(int x, int y) {
    Sync();
    XImage* img = XGetImage(other_, DefaultRootWindow(other_), x, y, 1, 1, AllPlanes, ZPixmap);
    EXPECT_TRUE(img);
    if (!img) return 0xFFFFFFFF;
    uint32_t p = static_cast<uint32_t>(XGetPixel(img, 0, 0)) & 0xFFFFFF;
    XDestroyImage(img);
    return p;
  }
  std::string Text(::Window w, const char* atom) {
    auto v = ReadProperty(other_, w, XInternAtom(other_, atom, False));
    return v ? v->bytes : "<missing>";
  }
};

TEST_F(X11Window, ShownWindowAppearsWithItsPixelsAndOnlyDirtyPartsAreSentAgain) {
  for (bool shared : {true, false}) {
    SCOPED_TRACE(shared ? "through shared memory" : "through plain requests");
    backend_->SetSharedMemory(shared);
    HWND h = MakeWindow(WS_POPUP, {20, 30, 120, 90});
    TestWindows::SetColour(h, RGB(200, 30, 40));
    ShowWindow(h, SW_SHOW);
    PumpIdle();
    EXPECT_EQ(ScreenPixel(20, 30), 0xC81E28u);
    EXPECT_EQ(ScreenPixel(119, 89), 0xC81E28u);
    if (shared) RecordProperty("shared_memory", backend_->UsesSharedMemory() ? "yes" : "no");

    // Repainting one corner in another colour changes that corner only.
    TestWindows::SetColour(h, RGB(10, 220, 30));
    RECT corner{0, 0, 10, 10};
    InvalidateRect(h, &corner, TRUE);
    PumpIdle();
    EXPECT_EQ(ScreenPixel(25, 35), 0x0ADC1Eu);
    EXPECT_EQ(ScreenPixel(60, 60), 0xC81E28u);

    // The window system places windows itself when no window manager runs.
    SetWindowPos(h, nullptr, 200, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    PumpIdle();
    XWindowAttributes a;
    Sync();
    ASSERT_TRUE(XGetWindowAttributes(other_, XWindowOf(h), &a));
    EXPECT_EQ(a.x, 200);
    EXPECT_EQ(a.y, 150);
    EXPECT_EQ(a.map_state, IsViewable);
    EXPECT_EQ(ScreenPixel(205, 155), 0x0ADC1Eu);

    // A larger window gets a larger shared image.
    SetWindowPos(h, nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
    PumpIdle();
    EXPECT_EQ(ScreenPixel(200 + 299, 150 + 199), 0x0ADC1Eu);
    DestroyWindow(h);
  }
}

TEST_F(X11Window, PublishesClassTitleOwnerAndTheDesktopHints) {
  const std::string title = "\xD2\xE5\xF1\xF2"; // "Тест" in cp1251
  HWND app = MakeWindow(WS_POPUP, {0, 0, 0, 0}, title.c_str());
  ShowWindow(app, SW_SHOWNOACTIVATE);
  HWND main = MakeWindow(WS_POPUP | WS_VISIBLE, {10, 10, 200, 100}, "", app);
  PumpIdle();
  Sync();
  ::Window xa = XWindowOf(app), xm = XWindowOf(main);

  // The hidden application window has no size and so never shows.
  XWindowAttributes attrs;
  ASSERT_TRUE(XGetWindowAttributes(other_, xa, &attrs));
  EXPECT_EQ(attrs.map_state, IsUnmapped);

  // Without text of its own the main window shows its owner's in the task list.
  EXPECT_EQ(Text(xm, "_NET_WM_NAME"), win32::Cp1251ToUtf8(title));
  EXPECT_EQ(Text(xm, "WM_NAME"), win32::Cp1251ToUtf8(title));
  EXPECT_EQ(Text(xm, "_ANKETA_WIN32_TEXT"), "");
  EXPECT_EQ(Text(xa, "_ANKETA_WIN32_TEXT"), win32::Cp1251ToUtf8(title));
  EXPECT_EQ(Text(xm, "_ANKETA_WIN32_CLASS"), TestWindows::kClass);
  EXPECT_EQ(ReadWindowProperty(other_, xm, XInternAtom(other_, "_ANKETA_OWNER", False)), xa);
  // Its owner is not on screen, so it is no transient: it keeps its place in the task list.
  EXPECT_FALSE(ReadWindowProperty(other_, xm, XA_WM_TRANSIENT_FOR));

  // WM_CLASS names the program that made the window (this test program here), the class
  // with its first letter in upper case: each program on this layer is told apart.
  XClassHint hint{};
  ASSERT_TRUE(XGetClassHint(other_, xm, &hint));
  EXPECT_STREQ(hint.res_name, "test_win32_x11");
  EXPECT_STREQ(hint.res_class, "Test_win32_x11");
  XFree(hint.res_name);
  XFree(hint.res_class);
  auto pid = ReadProperty(other_, xm, XInternAtom(other_, "_NET_WM_PID", False));
  ASSERT_TRUE(pid && !pid->longs.empty());
  EXPECT_EQ(pid->longs[0], getpid());
  EXPECT_NE(Text(xm, "WM_CLIENT_MACHINE"), "<missing>");
  auto motif = ReadProperty(other_, xm, XInternAtom(other_, "_MOTIF_WM_HINTS", False));
  ASSERT_TRUE(motif && motif->longs.size() >= 3);
  EXPECT_EQ(motif->longs[0] & 2, 2); // decorations given...
  EXPECT_EQ(motif->longs[2], 0);     // ...and none wanted

  // A window owned by one on screen is its transient.
  HWND box = MakeWindow(WS_POPUP | WS_VISIBLE, {30, 30, 90, 60}, "Box", main);
  PumpIdle();
  Sync();
  EXPECT_EQ(ReadWindowProperty(other_, XWindowOf(box), XA_WM_TRANSIENT_FOR), xm);

  // A new application title reaches the owned window's name.
  const std::string renamed = "Other \xC8\xEC\xFF"; // "Other Имя"
  SetWindowTextA(app, renamed.c_str());
  PumpIdle();
  Sync();
  EXPECT_EQ(Text(xm, "_NET_WM_NAME"), win32::Cp1251ToUtf8(renamed));
  SetWindowTextA(main, "Main");
  Sync();
  EXPECT_EQ(Text(xm, "_NET_WM_NAME"), "Main");
  EXPECT_EQ(Text(xm, "WM_NAME"), "Main");
}

TEST_F(X11Window, DesktopCloseRequestBecomesWmClose) {
  HWND h = MakeWindow(WS_POPUP | WS_VISIBLE, {10, 10, 110, 60});
  PumpIdle();
  ::Window xw = XWindowOf(h);
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = xw;
  ev.xclient.message_type = XInternAtom(other_, "WM_PROTOCOLS", False);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = static_cast<long>(XInternAtom(other_, "WM_DELETE_WINDOW", False));
  XSendEvent(other_, xw, False, NoEventMask, &ev);
  XFlush(other_);
  EXPECT_TRUE(PumpUntil([&] { return TestWindows::Saw(h, WM_CLOSE); }));
  EXPECT_FALSE(IsWindow(h)); // the default answer to WM_CLOSE destroys it
}

TEST_F(X11Window, MoveMadeByTheDesktopMovesTheWindow) {
  HWND h = MakeWindow(WS_POPUP | WS_VISIBLE, {10, 10, 110, 60});
  PumpIdle();
  XMoveWindow(other_, XWindowOf(h), 300, 200);
  XFlush(other_);
  ASSERT_TRUE(PumpUntil([&] {
    RECT r;
    GetWindowRect(h, &r);
    return r.left == 300 && r.top == 200;
  }));
  RECT r;
  GetWindowRect(h, &r);
  EXPECT_EQ(r.right - r.left, 100);
}

TEST_F(X11Window, UncoveredPixelsComeBackFromTheBackBufferWithoutRepainting) {
  HWND h = MakeWindow(WS_POPUP, {20, 20, 120, 80});
  TestWindows::SetColour(h, RGB(1, 2, 250));
  ShowWindow(h, SW_SHOW);
  PumpIdle();
  Sync(); // our raise must not come after the cover
  ::Window cover =
      XCreateSimpleWindow(other_, DefaultRootWindow(other_), 0, 0, 200, 200, 0, 0, 0x00FF00);
  XMapRaised(other_, cover);
  XSync(other_, False);
  EXPECT_EQ(ScreenPixel(50, 50), 0x00FF00u);
  TestWindows::Log().clear();
  XDestroyWindow(other_, cover);
  XSync(other_, False);
  ASSERT_TRUE(PumpUntil([&] { return ScreenPixel(50, 50) == 0x0102FAu; }));
  EXPECT_FALSE(TestWindows::Saw(h, WM_PAINT));
}

TEST_F(X11Window, FocusGivenAndTakenByTheDesktopActivatesAndDeactivates) {
  HWND h = MakeWindow(WS_POPUP | WS_VISIBLE, {10, 10, 110, 60});
  PumpIdle();
  ASSERT_EQ(GetActiveWindow(), h);
  ::Window elsewhere =
      XCreateSimpleWindow(other_, DefaultRootWindow(other_), 300, 300, 50, 50, 0, 0, 0);
  XMapWindow(other_, elsewhere);
  XSync(other_, False);
  XSetInputFocus(other_, elsewhere, RevertToPointerRoot, CurrentTime);
  XFlush(other_);
  ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == nullptr; }));
  XSetInputFocus(other_, XWindowOf(h), RevertToPointerRoot, CurrentTime);
  XFlush(other_);
  ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == h; }));
  const Seen* act = TestWindows::Last(h, WM_ACTIVATE);
  ASSERT_TRUE(act);
  EXPECT_NE(LOWORD(act->wparam), WA_INACTIVE);
}

TEST_F(X11Window, QuickActivationsSettleOnTheLastWindow) {
  HWND a = MakeWindow(WS_POPUP | WS_VISIBLE, {10, 10, 110, 60});
  HWND b = MakeWindow(WS_POPUP | WS_VISIBLE, {200, 10, 300, 60});
  PumpIdle();
  for (int i = 0; i < 3; ++i) {
    SetForegroundWindow(a);
    SetForegroundWindow(b);
  }
  PumpUntil([] { return false; }, 300);
  TestWindows::Log().clear();
  PumpUntil([] { return false; }, 200);
  EXPECT_FALSE(TestWindows::Saw(a, WM_ACTIVATE));
  EXPECT_FALSE(TestWindows::Saw(b, WM_ACTIVATE));
  EXPECT_EQ(GetActiveWindow(), b);
  ::Window focus = None;
  int revert = 0;
  XGetInputFocus(other_, &focus, &revert);
  EXPECT_EQ(focus, XWindowOf(b));
}

TEST_F(X11Window, ScreenshotShowsTheWindowAndGoesToAPngFile) {
  HWND h = MakeWindow(WS_POPUP, {100, 100, 140, 120});
  TestWindows::SetColour(h, RGB(0x12, 0x34, 0x56));
  ShowWindow(h, SW_SHOW);
  PumpIdle();
  Sync();
  win32::x11::ScreenImage shot = win32::x11::GrabScreen(other_);
  ASSERT_EQ(shot.width, 640);
  ASSERT_EQ(shot.height, 480);
  EXPECT_EQ(shot.pixels[105 * 640 + 110], 0x123456u);
  EXPECT_EQ(shot.pixels[125 * 640 + 110], ScreenPixel(110, 125));

  std::string path = ::testing::TempDir() + "x11_screenshot_test.png", error;
  ASSERT_TRUE(win32::x11::SaveScreenshot(display().c_str(), path, &error)) << error;
  FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_TRUE(f);
  unsigned char magic[8] = {};
  EXPECT_EQ(std::fread(magic, 1, 8, f), 8u);
  std::fclose(f);
  std::remove(path.c_str());
  EXPECT_EQ(std::memcmp(magic, "\x89PNG\r\n\x1a\n", 8), 0);
  EXPECT_FALSE(win32::x11::SaveScreenshot(":97531", path, &error));
  EXPECT_NE(error.find("cannot open"), std::string::npos);
}

TEST_F(X11Window, ScreenSizeIsTheXScreens) {
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 480);
}

} // namespace
} // namespace x11test
