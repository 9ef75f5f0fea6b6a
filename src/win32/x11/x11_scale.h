// How many screen pixels one of the program's pixels takes. Programs are drawn at 96 dpi and
// know nothing of larger screens, so on a screen of 192 dpi or more everything is shown at
// twice the size (three times from 288 dpi), each pixel a solid block so edges stay sharp.
#pragma once

#include <X11/Xlib.h>

#include <optional>

namespace win32::x11 {

// 1, 2 or 3 for a screen of that many dots per inch.
int ScaleForDpi(double dpi);
// The screen's dots per inch: the desktop's Xft.dpi setting when it has one, else what the
// server's physical screen size gives; 96 when neither tells.
double ScreenDpi(Display* dpy, int screen);
// ANKETA_SCALE when it is 1, 2 or 3; nothing when unset, and nothing (with a one-line warning
// on standard error) when it holds anything else.
std::optional<int> ScaleFromEnvironment();
// The scale to show this screen at: the environment's choice, else the screen's dpi.
int ChooseScale(Display* dpy, int screen);

} // namespace win32::x11
