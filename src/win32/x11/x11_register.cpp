#include "win32/x11/x11_register.h"

#include <cstdio>
#include <cstdlib>

#include "win32/x11/x11_backend.h"

namespace win32::x11 {

void Register() {
  SetDefaultBackendFactory([]() -> std::unique_ptr<Backend> {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
      std::fprintf(stderr, "%s: no X display: DISPLAY is not set\n", program_invocation_short_name);
      return nullptr;
    }
    auto backend = X11Backend::Open(display);
    if (!backend)
      std::fprintf(stderr, "%s: cannot open the X display %s\n", program_invocation_short_name,
                   display);
    return backend;
  });
}

} // namespace win32::x11
