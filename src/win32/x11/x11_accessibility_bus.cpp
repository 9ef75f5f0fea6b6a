#include "win32/x11/x11_backend.h"
#include "win32/x11/x11_properties.h"

namespace win32::x11 {

// The accessibility bus's address, which the desktop's bus launcher leaves on the root window.
std::optional<std::string> X11Backend::AccessibilityBusAddress() {
  Atom property = XInternAtom(dpy_, "AT_SPI_BUS", True);
  if (property == None) return std::nullopt;
  auto value = ReadProperty(dpy_, root_, property);
  if (!value || value->format != 8 || value->bytes.empty()) return std::nullopt;
  return value->bytes;
}

} // namespace win32::x11
