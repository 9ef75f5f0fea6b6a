// The bridge between our windows and the desktop's assistive technologies: the accessibility
// model (win32/user/accessibility.h) served over AT-SPI2 on the accessibility bus.
#pragma once

namespace win32::atspi {

// Once the program shows its first window, looks for the accessibility bus without waiting
// for any answer, registers the application with the desktop and serves it. Without a
// session bus, an accessibility bus or a registry, nothing changes and nothing is said.
void Register();

} // namespace win32::atspi
