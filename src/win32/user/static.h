// The STATIC class: text labels, etched lines and plain rectangles.
#pragma once

#include <windows.h>

namespace win32 {

LRESULT CALLBACK StaticWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

} // namespace win32
