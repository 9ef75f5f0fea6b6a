// The BUTTON class: push buttons, check boxes, radio buttons and group boxes.
#pragma once

#include <windows.h>

namespace win32 {

LRESULT CALLBACK ButtonWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

} // namespace win32
