// Keys typed through XTest by "another program", on keys the server's keymap has or on spare
// ones the test gives symbols, as a keyboard layout would.
#pragma once

#include <X11/Xlib.h>

#include <initializer_list>

namespace x11test {

// A key with no symbols, now given these (plain and shifted); 0 when none is left.
KeyCode SpareKeyWith(Display* dpy, KeySym plain, KeySym shifted);
// A key whose plain symbol is ks: the keymap's own, else a spare one given it.
KeyCode KeyOf(Display* dpy, KeySym ks);
void PressKey(Display* dpy, KeyCode key, bool down);
// Presses and releases each key of ks in turn.
void TapKeys(Display* dpy, std::initializer_list<KeySym> ks);

} // namespace x11test
