// The STATIC class: text labels, etched lines and plain rectangles.
#pragma once

#include <windows.h>

namespace win32 {

LRESULT CALLBACK StaticWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
// A live window of the class, whatever class name the program registered it under.
bool IsStatic(HWND hwnd);

} // namespace win32
