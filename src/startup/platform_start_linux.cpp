#include "startup/platform_start.h"

#include "win32/atspi/atspi_bridge.h"
#include "win32/x11/x11_register.h"

void StartPlatform() {
  win32::x11::Register();
  win32::atspi::Register();
}
