#include "startup/platform_start.h"

#include <cstdlib>
#include <cstring>

#include "win32/atspi/atspi_bridge.h"
#include "win32/x11/x11_register.h"

namespace {

// NO_AT_BRIDGE=1 is the desktop's own switch, honoured by other toolkits too, for a program
// that should stay out of the accessibility bus: then the bridge is not started at all.
bool AccessibilityBridgeWanted() {
  const char* off = std::getenv("NO_AT_BRIDGE");
  return !off || std::strcmp(off, "1") != 0;
}

} // namespace

void StartPlatform() {
  win32::x11::Register();
  if (AccessibilityBridgeWanted()) win32::atspi::Register();
}
