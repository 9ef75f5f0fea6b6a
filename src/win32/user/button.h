// The BUTTON class: push buttons, check boxes, radio buttons and group boxes.
#pragma once

#include <windows.h>

namespace win32 {

LRESULT CALLBACK ButtonWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
// A live window of the class, whatever class name the program registered it under.
bool IsButton(HWND hwnd);

} // namespace win32
