// Keyboard and mouse from the X server reach our windows as window messages.
#include "x11_fixture.h" // first: Xlib's macros must not meet GoogleTest's names

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <windowsx.h>

namespace x11test {
namespace {

class X11Input : public X11Test {
protected:
  void Key(KeySym ks, bool down) {
    XTestFakeKeyEvent(other_, XKeysymToKeycode(other_, ks), down ? True : False, CurrentTime);
    XFlush(other_);
  }
  // Puts the symbols on a key that has none, as a keyboard layout would.
  KeyCode SpareKeyWith(KeySym small, KeySym capital) {
    int min = 0, max = 0, per = 0;
    XDisplayKeycodes(other_, &min, &max);
    KeySym* map = XGetKeyboardMapping(other_, min, max - min + 1, &per);
    KeyCode spare = 0;
    for (int code = max; code >= min && !spare; --code) {
      bool empty = true;
      for (int i = 0; i < per; ++i)
        empty = empty && map[(code - min) * per + i] == NoSymbol;
      if (empty) spare = static_cast<KeyCode>(code);
    }
    XFree(map);
    KeySym syms[2] = {small, capital};
    if (spare) XChangeKeyboardMapping(other_, spare, 2, syms, 1);
    XSync(other_, False);
    return spare;
  }
  std::vector<WPARAM> Received(HWND h, UINT msg) {
    std::vector<WPARAM> out;
    for (const Seen& s : TestWindows::Log())
      if (s.hwnd == h && s.msg == msg) out.push_back(s.wparam);
    return out;
  }
};

TEST_F(X11Input, TypedKeysArriveAsKeyDownAndCp1251Characters) {
  HWND h = MakeWindow(WS_POPUP | WS_VISIBLE, {10, 10, 210, 110});
  PumpIdle();
  ASSERT_EQ(GetFocus(), h);
  KeyCode ya = SpareKeyWith(XK_Cyrillic_ya, XK_Cyrillic_YA);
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
  ASSERT_TRUE(PumpUntil([&] { return Received(h, WM_KEYUP).size() >= 6; }));
  EXPECT_EQ(Received(h, WM_KEYDOWN), (std::vector<WPARAM>{'A', VK_SHIFT, 'B', 'Z', 'Z', VK_F5}));
  // я and Я in Windows-1251.
  EXPECT_EQ(Received(h, WM_CHAR), (std::vector<WPARAM>{'a', 'B', 0xDF, 0xFF}));
}

TEST_F(X11Input, ButtonsArriveInClientCoordinates) {
  HWND h = MakeWindow(WS_POPUP | WS_VISIBLE, {50, 40, 250, 140});
  PumpIdle();
  XTestFakeMotionEvent(other_, -1, 60, 55, CurrentTime);
  XTestFakeButtonEvent(other_, 1, True, CurrentTime);
  XTestFakeButtonEvent(other_, 1, False, CurrentTime);
  XTestFakeMotionEvent(other_, -1, 70, 65, CurrentTime);
  XTestFakeButtonEvent(other_, 3, True, CurrentTime);
  XTestFakeButtonEvent(other_, 3, False, CurrentTime);
  XFlush(other_);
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
