#include "win32/x11/x11_errors.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace win32::x11 {

namespace {

ErrorTrap* g_trap = nullptr;
unsigned char g_trapped_code = 0;

int OnError(Display*, XErrorEvent* e) {
  if (g_trap && g_trapped_code == 0) g_trapped_code = e->error_code;
  return 0;
}

// Xlib exits the process if this returns; we leave first, without running destructors that
// would talk to the dead connection again.
int OnIoError(Display* dpy) {
  std::fflush(stdout);
  const char* name = dpy ? DisplayString(dpy) : "";
  std::fprintf(stderr, "%s: lost the connection to the X display %s\n",
               program_invocation_short_name, name ? name : "");
  std::fflush(stderr);
  _exit(1);
}

// A write to the connection of a server that has gone raises SIGPIPE, and that would end us
// in silence before Xlib could see the failed write and call OnIoError. A program that chose
// its own way with SIGPIPE keeps it.
void IgnoreBrokenPipes() {
  struct sigaction current {};
  if (sigaction(SIGPIPE, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) return;
  signal(SIGPIPE, SIG_IGN);
}

} // namespace

void InstallErrorHandlers() {
  static bool done = false;
  if (done) return;
  done = true;
  XSetErrorHandler(OnError);
  XSetIOErrorHandler(OnIoError);
  IgnoreBrokenPipes();
}

ErrorTrap::ErrorTrap(Display* dpy) : dpy_(dpy), outer_(g_trap) {
  XSync(dpy_, False);
  g_trap = this;
  g_trapped_code = 0;
}

ErrorTrap::~ErrorTrap() {
  XSync(dpy_, False);
  g_trap = outer_;
  g_trapped_code = 0;
}

bool ErrorTrap::Failed() {
  XSync(dpy_, False);
  return g_trapped_code != 0;
}

unsigned char ErrorTrap::LastError() const {
  return g_trapped_code;
}

} // namespace win32::x11
