// The caret's share of the window system's own work: its blink, and keeping out of the way of
// the painting of its window.
#pragma once

#include <windows.h>

#include <optional>

namespace win32 {

// The earlier of `other` and the caret's next blink, when it blinks.
std::optional<DWORD> WithCaretBlink(std::optional<DWORD> other);
// Turns the caret on or off when its blink is due.
void RunCaretBlink();

// BeginPaint takes the caret off its window's pixels and EndPaint puts it back, so that
// painting under it never leaves it inverted twice.
void HideCaretForPaint(HWND hwnd);
void ShowCaretAfterPaint(HWND hwnd);

} // namespace win32
