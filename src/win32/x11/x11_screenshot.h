// Reading back what the X screen shows, for the run script and for tests.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace win32::x11 {

struct ScreenImage {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels; // 0x00RRGGBB, row after row
};

// The root window's pixels; empty when they cannot be read.
ScreenImage GrabScreen(Display* dpy);
// Connects to the display named (or $DISPLAY) and writes its screen as PNG; false with a
// message in `error` when either step fails.
bool SaveScreenshot(const char* display_name, const std::string& path, std::string* error);

} // namespace win32::x11
