// Commands that another program sends to one of our top-level windows.
#pragma once

#include "win32/user/backend.h"

namespace win32 {

// Carries out a kRemoteCommand event for the window behind its surface; anything but the
// few commands that cross processes is dropped.
void DeliverRemoteCommand(const BackendEvent& e);

} // namespace win32
