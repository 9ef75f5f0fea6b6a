// x11_screenshot OUT.png [DISPLAY]: saves what the X screen shows as a PNG file.
#include <cstdio>
#include <string>

#include "win32/x11/x11_screenshot.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s OUT.png [DISPLAY]\n", argv[0]);
    return 2;
  }
  std::string error;
  if (!win32::x11::SaveScreenshot(argc == 3 ? argv[2] : nullptr, argv[1], &error)) {
    std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
    return 1;
  }
  return 0;
}
