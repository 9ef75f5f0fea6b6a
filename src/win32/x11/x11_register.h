// Makes the X11 display the backend that the window system opens when a program installs
// none of its own. The program entry calls this before the first window is made; when the
// display cannot be opened, that first use throws BackendUnavailable saying why.
#pragma once

namespace win32::x11 {

void Register();

} // namespace win32::x11
