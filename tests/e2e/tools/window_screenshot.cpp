// window_screenshot TITLE OUT.png [DISPLAY]: saves the largest window on screen with that
// title as a PNG file, for a look at a program running on a display nobody watches.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "e2e/x_user.h"

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: %s TITLE OUT.png [DISPLAY]\n", argv[0]);
    return 2;
  }
  e2e::XUser user;
  const char* display = argc == 4 ? argv[3] : std::getenv("DISPLAY");
  if (!display || !user.Connect(display)) {
    std::fprintf(stderr, "%s: cannot open the display %s\n", argv[0], display ? display : "");
    return 1;
  }
  std::optional<e2e::TopWindow> window = user.FindByTitle(argv[1]);
  if (!window) {
    std::fprintf(stderr, "%s: no window titled \"%s\" on screen\n", argv[0], argv[1]);
    return 1;
  }
  if (!user.SavePng(window->place, argv[2])) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
    return 1;
  }
  return 0;
}
