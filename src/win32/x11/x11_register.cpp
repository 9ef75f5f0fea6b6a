/*
 * Installs a default backend factory. It opens the X display named by DISPLAY, and when it cannot,
 * it throws BackendUnavailable with the display name and any reason given.
 */
#include "win32/x11/x11_register.h"

#include <cstdlib>
#include <string>

#include "win32/x11/x11_backend.h"

namespace win32::x11 {

void Register() {
  SetDefaultBackendFactory([]() -> std::unique_ptr<Backend> {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) throw BackendUnavailable("no X display: DISPLAY is not set");
    std::string why;
    auto backend = X11Backend::Open(display, &why);
    if (!backend)
      throw BackendUnavailable(std::string("cannot open the X display ") + display +
                               (why.empty() ? "" : " (" + why + ")"));
    return backend;
  });
}

} // namespace win32::x11
