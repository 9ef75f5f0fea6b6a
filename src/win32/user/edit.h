// The EDIT class: a single-line text field with selection, the clipboard and one level of undo.
#pragma once

#include <windows.h>

namespace win32 {

LRESULT CALLBACK EditWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

} // namespace win32
