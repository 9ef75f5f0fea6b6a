#include "win32/x11/x11_connect.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>

namespace win32::x11 {

namespace {

// Lines without their blanks at either end, empty ones left out, joined by "; ".
std::string OneLine(const std::string& text) {
  std::istringstream lines(text);
  std::string line, joined;
  while (std::getline(lines, line)) {
    auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) continue;
    auto last = line.find_last_not_of(" \t\r");
    if (!joined.empty()) joined += "; ";
    joined += line.substr(first, last - first + 1);
  }
  return joined;
}

std::string ReadFrom(int fd) {
  std::string text;
  char buf[512];
  ssize_t n;
  lseek(fd, 0, SEEK_SET);
  while ((n = read(fd, buf, sizeof buf)) > 0)
    text.append(buf, static_cast<size_t>(n));
  return text;
}

// Runs `open` with stderr going to memory, and returns what was written there.
template <class F> std::string WithStderrCaptured(F open) {
  std::fflush(stderr);
  int capture = memfd_create("xlib-stderr", MFD_CLOEXEC);
  int saved = capture >= 0 ? dup(STDERR_FILENO) : -1;
  if (saved < 0 || dup2(capture, STDERR_FILENO) < 0) {
    if (saved >= 0) close(saved);
    if (capture >= 0) close(capture);
    open();
    return {};
  }
  open();
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  std::string said = ReadFrom(capture);
  close(capture);
  return said;
}

} // namespace

Display* OpenConnection(const char* display_name, std::string* why) {
  Display* dpy = nullptr;
  std::string said = WithStderrCaptured([&] { dpy = XOpenDisplay(display_name); });
  if (dpy) {
    // Not a refusal, so not ours to judge: it goes where it was meant to.
    std::fputs(said.c_str(), stderr);
  } else if (why) {
    *why = OneLine(said);
  }
  return dpy;
}

} // namespace win32::x11
