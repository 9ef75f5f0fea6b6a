// Keyboard and mouse from the X server reach our windows as window messages.
#include "x11_fixture.h" // first: Xlib's macros must not meet GoogleTest's names

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <windowsx.h>

#include "fake_keys.h"

namespace x11test {
namespace {

// Fixture that adds only a key helper: each key is faked with XTest on the fixture's second
// connection other_, so the server delivers it to our windows as if it were typed.
class X11Input : public X11Test {
protected:
  // Turns the keysym into a keycode of other_'s current keymap and passes it to PressKey with the
  // down flag, so one call is one press or one release.
  void Key(KeySym ks, bool down) { PressKey(other_, XKeysymToKeycode(other_, ks), down); }
};

TEST_F(X11Input, TypedKeysArriveAsKeyDownAndCp1251Characters) {
  HWND h = MakeWindow(WS_POPUP | WS_VISIBLE, {10, 10, 210, 110});
  PumpIdle();
  ASSERT_EQ(GetFocus(), h);
  // A keycode of 0 means no key could be given the Cyrillic pair, so the test stops here; the
  // returned code is then sent directly with XTestFakeKeyEvent.
  KeyCode ya = SpareKeyWith(other_, XK_Cyrillic_ya, XK_Cyrillic_YA);
  ASSERT_NE(ya, 0);
  Key(XK_a, true);
  Key(XK_a, false);
  Key(XK_Shift_L, true);
  Key(XK_b, true);
  Key(XK_b, false);
  XTestFakeKeyEvent(other_, ya, True, CurrentTime);
  XTestFakeKeyEvent(other_, ya, False, CurrentTime);
  Key(XK_Shift_L, false);
  XTestFakeKeyEvent(other_, ya, True, CurrentTime);
  XTestFakeKeyEvent(other_, ya, False, CurrentTime);
  Key(XK_F5, true);
  Key(XK_F5, false);
  XFlush(other_);
  // Six releases come in order: a, b, Я, Shift, я, F5. Once six key-ups are logged, every press
  // has been handled.
  ASSERT_TRUE(PumpUntil([&] { return TestWindows::WParams(h, WM_KEYUP).size() >= 6; }));
  // Shift is held across b and the first Я, so it is logged once. Both ya presses name the Z key,
  // but they type 0xDF with Shift and 0xFF without. F5 types nothing, so there are four
  // characters.
  EXPECT_EQ(TestWindows::WParams(h, WM_KEYDOWN),
            (std::vector<WPARAM>{'A', VK_SHIFT, 'B', 'Z', 'Z', VK_F5}));
  // я and Я in Windows-1251.
  EXPECT_EQ(TestWindows::WParams(h, WM_CHAR), (std::vector<WPARAM>{'a', 'B', 0xDF, 0xFF}));
}

TEST_F(X11Input, ButtonsArriveInClientCoordinates) {
  HWND h = MakeWindow(WS_POPUP | WS_VISIBLE, {50, 40, 250, 140});
  PumpIdle();
  // Screen -1 is the pointer's current screen. The popup has no frame, so its client area starts
  // at (50, 40): (60, 55) becomes (10, 15) and (70, 65) becomes (20, 25).
  XTestFakeMotionEvent(other_, -1, 60, 55, CurrentTime);
  XTestFakeButtonEvent(other_, 1, True, CurrentTime);
  XTestFakeButtonEvent(other_, 1, False, CurrentTime);
  XTestFakeMotionEvent(other_, -1, 70, 65, CurrentTime);
  XTestFakeButtonEvent(other_, 3, True, CurrentTime);
  XTestFakeButtonEvent(other_, 3, False, CurrentTime);
  XFlush(other_);
  // Right-button up is the last event sent, so waiting for it lets the left-button messages be
  // logged first.
  ASSERT_TRUE(PumpUntil([&] { return TestWindows::Saw(h, WM_RBUTTONUP); }));
  const Seen* left = TestWindows::Last(h, WM_LBUTTONDOWN);
  ASSERT_TRUE(left);
  EXPECT_EQ(GET_X_LPARAM(left->lparam), 10);
  EXPECT_EQ(GET_Y_LPARAM(left->lparam), 15);
  const Seen* right = TestWindows::Last(h, WM_RBUTTONDOWN);
  ASSERT_TRUE(right);
  EXPECT_EQ(GET_X_LPARAM(right->lparam), 20);
  EXPECT_EQ(GET_Y_LPARAM(right->lparam), 25);
  EXPECT_TRUE(TestWindows::Saw(h, WM_LBUTTONUP));
}

} // namespace
} // namespace x11test
