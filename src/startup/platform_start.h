// What the platform needs before the application object opens its first window.
#pragma once

// On Linux: connects our window layer to the X display (unless a test installed a backend
// before) and starts the accessibility bridge, unless NO_AT_BRIDGE=1 leaves it out. On
// Windows the system is there already, and this does nothing.
void StartPlatform();
