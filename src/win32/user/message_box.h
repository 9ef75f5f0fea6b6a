// MessageBoxA: a modal window with the text, an icon and its buttons, run by its own message
// loop while the owner is disabled. A hook (message_box_hook.h) may answer in its place.
#pragma once

#include <windows.h>

namespace win32 {

// The class of the box's window: the dialog class name of the classic system.
inline constexpr const char* kMessageBoxClass = "#32770";

void RegisterMessageBoxClass();

} // namespace win32
