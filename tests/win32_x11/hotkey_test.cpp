// RegisterHotKey as a passive grab on the root window: keys pressed while another program
// has the focus, the Lock variants, and grabs that another client holds.
#include "x11_fixture.h" // first: Xlib's macros must not meet GoogleTest's names

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace x11test {
namespace {

class X11HotKey : public X11Test {
protected:
  void Press(std::initializer_list<KeySym> keys) {
    for (KeySym k : keys)
      XTestFakeKeyEvent(other_, XKeysymToKeycode(other_, k), True, CurrentTime);
    for (auto it = std::rbegin(keys); it != std::rend(keys); ++it)
      XTestFakeKeyEvent(other_, XKeysymToKeycode(other_, *it), False, CurrentTime);
    XFlush(other_);
  }
  int HotKeysSeen(HWND h) {
    int n = 0;
    for (const Seen& s : TestWindows::Log())
      n += s.hwnd == h && s.msg == WM_HOTKEY;
    return n;
  }
  // A window of "another program" that has the focus.
  ::Window FocusElsewhere() {
    ::Window w = XCreateSimpleWindow(other_, DefaultRootWindow(other_), 300, 300, 50, 50, 0, 0, 0);
    XMapWindow(other_, w);
    XSync(other_, False);
    XSetInputFocus(other_, w, RevertToPointerRoot, CurrentTime);
    XSync(other_, False);
    return w;
  }
};

TEST_F(X11HotKey, KeyPressedInAnotherProgramArrivesAsWmHotKeyWhateverTheLocks) {
  HWND h = MakeWindow(WS_POPUP, {0, 0, 10, 10});
  ASSERT_TRUE(RegisterHotKey(h, 7, MOD_CONTROL, 'K'));
  ASSERT_TRUE(RegisterHotKey(h, 8, 0, VK_F10));
  FocusElsewhere();

  Press({XK_Control_L, XK_k});
  ASSERT_TRUE(PumpUntil([&] { return HotKeysSeen(h) == 1; }));
  const Seen* hot = TestWindows::Last(h, WM_HOTKEY);
  EXPECT_EQ(hot->wparam, 7u);
  EXPECT_EQ(hot->lparam, MAKELPARAM(MOD_CONTROL, 'K'));

  // Num Lock and Caps Lock on: the same keys still fire.
  Press({XK_Num_Lock});
  Press({XK_Caps_Lock});
  Press({XK_F10});
  ASSERT_TRUE(PumpUntil([&] { return HotKeysSeen(h) == 2; }));
  EXPECT_EQ(TestWindows::Last(h, WM_HOTKEY)->wparam, 8u);
  Press({XK_Num_Lock});
  Press({XK_Caps_Lock});

  // Other combinations and released keys stay with the program that has the focus.
  Press({XK_k});
  ASSERT_TRUE(UnregisterHotKey(h, 8));
  Press({XK_F10});
  Press({XK_Control_L, XK_k});
  ASSERT_TRUE(PumpUntil([&] { return HotKeysSeen(h) == 3; }));
  EXPECT_EQ(TestWindows::Last(h, WM_HOTKEY)->wparam, 7u);
}

TEST_F(X11HotKey, CombinationHeldByAnotherClientIsRefused) {
  HWND h = MakeWindow(WS_POPUP, {0, 0, 10, 10});
  ::Window root = DefaultRootWindow(other_);
  KeyCode f10 = XKeysymToKeycode(other_, XK_F10);
  struct {
    const char* what;
    unsigned held_modifiers;
  } cases[] = {{"plain", 0}, {"only with Caps Lock", LockMask}};
  for (const auto& c : cases) {
    XGrabKey(other_, f10, c.held_modifiers, root, False, GrabModeAsync, GrabModeAsync);
    XSync(other_, False);
    EXPECT_FALSE(RegisterHotKey(h, 1, 0, VK_F10)) << c.what;
    XUngrabKey(other_, f10, c.held_modifiers, root);
    XSync(other_, False);
    EXPECT_TRUE(RegisterHotKey(h, 1, 0, VK_F10)) << c.what;
    EXPECT_TRUE(UnregisterHotKey(h, 1));
    Sync(); // our ungrab reaches the server before the other client grabs again
  }
  // A different modifier is a different combination.
  XGrabKey(other_, f10, ShiftMask, root, False, GrabModeAsync, GrabModeAsync);
  XSync(other_, False);
  EXPECT_TRUE(RegisterHotKey(h, 1, 0, VK_F10));
  EXPECT_FALSE(RegisterHotKey(h, 2, MOD_SHIFT, VK_F10));
}

} // namespace
} // namespace x11test
