// Opening the connection to the X server. A server that refuses us says why, and Xlib prints
// that on stderr by itself; we take it into our own message instead, so that a program that
// cannot start says so in one line.
#pragma once

#include <X11/Xlib.h>

#include <string>

namespace win32::x11 {

// The connection, or null with `why` holding what Xlib had to say (one line, maybe empty).
Display* OpenConnection(const char* display_name, std::string* why);

} // namespace win32::x11
