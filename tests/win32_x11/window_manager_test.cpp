// With a window manager running, moving by the caption and activation are asked of it.
// The "window manager" here only announces itself and records what reaches the root.
#include "x11_fixture.h" // first: Xlib's macros must not meet GoogleTest's names

#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>
#include <poll.h>

#include <chrono>

namespace x11test {
namespace {

class X11WithWindowManager : public X11Test {
protected:
  void SetUp() override {
    X11Test::SetUp();
    if (IsSkipped()) return;
    ::Window root = DefaultRootWindow(other_);
    check_ = XCreateSimpleWindow(other_, root, -5, -5, 1, 1, 0, 0, 0);
    Atom prop = XInternAtom(other_, "_NET_SUPPORTING_WM_CHECK", False);
    XChangeProperty(other_, root, prop, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&check_), 1);
    XChangeProperty(other_, check_, prop, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&check_), 1);
    XSelectInput(other_, root, SubstructureNotifyMask);
    XSync(other_, False);
  }
  void TearDown() override {
    if (other_)
      XDeleteProperty(other_, DefaultRootWindow(other_),
                      XInternAtom(other_, "_NET_SUPPORTING_WM_CHECK", False));
    X11Test::TearDown();
  }

  // The first request of this type about `about` that reaches the root, while our side
  // keeps running.
  std::optional<XClientMessageEvent> Request(const char* type, ::Window about) {
    Atom want = XInternAtom(other_, type, False);
    std::optional<XClientMessageEvent> found;
    PumpUntil([&] {
      XEvent ev;
      while (!found && XCheckTypedEvent(other_, ClientMessage, &ev))
        if (ev.xclient.message_type == want && ev.xclient.window == about) found = ev.xclient;
      return found.has_value();
    });
    return found;
  }

  ::Window check_ = None;
};

TEST_F(X11WithWindowManager, PressOnTheCaptionHandsTheMoveToTheWindowManager) {
  HWND h = MakeWindow(WS_POPUP | WS_CAPTION | WS_VISIBLE, {50, 50, 250, 150}, "Moving");
  PumpIdle();
  POINT caption{150, 0};
  for (int y = 50; y < 90 && !caption.y; ++y)
    if (SendMessageA(h, WM_NCHITTEST, 0, MAKELPARAM(150, y)) == HTCAPTION) caption.y = y;
  ASSERT_NE(caption.y, 0);

  XTestFakeMotionEvent(other_, -1, caption.x, caption.y, CurrentTime);
  XTestFakeButtonEvent(other_, 1, True, CurrentTime);
  XFlush(other_);
  auto move = Request("_NET_WM_MOVERESIZE", XWindowOf(h));
  ASSERT_TRUE(move);
  EXPECT_EQ(move->data.l[0], caption.x);
  EXPECT_EQ(move->data.l[1], caption.y);
  EXPECT_EQ(move->data.l[2], 8); // move
  EXPECT_EQ(move->data.l[3], 1); // by the left button
  // The window manager has the button now: we do not track a move and see it released.
  PumpIdle();
  EXPECT_FALSE(win32::WS().move.has_value());
  EXPECT_FALSE(GetKeyState(VK_LBUTTON) & 0x8000);
  XTestFakeButtonEvent(other_, 1, False, CurrentTime);
  XFlush(other_);
}

TEST_F(X11WithWindowManager, ActivationIsAskedOfTheWindowManager) {
  HWND first = MakeWindow(WS_POPUP | WS_VISIBLE, {10, 10, 60, 60});
  HWND second = MakeWindow(WS_POPUP | WS_VISIBLE, {100, 10, 160, 60});
  PumpIdle();
  ASSERT_EQ(GetActiveWindow(), second);
  SetForegroundWindow(first);
  auto active = Request("_NET_ACTIVE_WINDOW", XWindowOf(first));
  ASSERT_TRUE(active);
  EXPECT_EQ(active->data.l[0], 1); // asked by the application itself
}

} // namespace
} // namespace x11test
