/*
 * Turns keysyms into keycodes and types them through XTest, flushing after each event. KeyOf keeps
 * the server's keycode when its plain symbol is the keysym; otherwise SpareKeyWith writes the
 * keysym onto an unused keycode. SpareKeyWith returns 0 when no keycode is left unused.
 */
#include "fake_keys.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>

namespace x11test {

KeyCode SpareKeyWith(Display* dpy, KeySym plain, KeySym shifted) {
  int min = 0, max = 0, per = 0;
  XDisplayKeycodes(dpy, &min, &max);
  KeySym* map = XGetKeyboardMapping(dpy, static_cast<KeyCode>(min), max - min + 1, &per);
  KeyCode spare = 0;
  // Searches down from the highest keycode and stops at the first one whose symbols are all
  // NoSymbol.
  for (int code = max; code >= min && !spare; --code) {
    bool empty = true;
    for (int i = 0; i < per; ++i)
      empty = empty && map[(code - min) * per + i] == NoSymbol;
    if (empty) spare = static_cast<KeyCode>(code);
  }
  XFree(map);
  KeySym syms[2] = {plain, shifted};
  if (spare) XChangeKeyboardMapping(dpy, spare, 2, syms, 1);
  XSync(dpy, False);
  return spare;
}

KeyCode KeyOf(Display* dpy, KeySym ks) {
  KeyCode key = XKeysymToKeycode(dpy, ks);
  if (key && XkbKeycodeToKeysym(dpy, key, 0, 0) == ks) return key;
  return SpareKeyWith(dpy, ks, ks);
}

void PressKey(Display* dpy, KeyCode key, bool down) {
  XTestFakeKeyEvent(dpy, key, down ? True : False, CurrentTime);
  XFlush(dpy);
}

void TapKeys(Display* dpy, std::initializer_list<KeySym> ks) {
  for (KeySym k : ks) {
    KeyCode key = KeyOf(dpy, k);
    PressKey(dpy, key, true);
    PressKey(dpy, key, false);
  }
}

} // namespace x11test
