// X protocol errors: routine ones (a foreign window vanished between two requests) are
// ignored; a scope can catch the errors of its own requests to learn whether they failed.
#pragma once

#include <X11/Xlib.h>

namespace win32::x11 {

// Installs the process-wide handlers once: protocol errors are recorded, never fatal; losing
// the connection ends the program with a one-line message and exit code 1, also when a write
// is the first to find it lost (SIGPIPE is ignored unless the program handles it itself).
void InstallErrorHandlers();

class ErrorTrap {
public:
  explicit ErrorTrap(Display* dpy);
  ~ErrorTrap();
  // Waits for the server to process everything sent so far; true when any of it failed.
  bool Failed();
  unsigned char LastError() const;

private:
  Display* dpy_;
  ErrorTrap* outer_;
};

} // namespace win32::x11
