// The LISTBOX class: a single-selection list of text items with a vertical scroll bar.
#pragma once

#include <windows.h>

namespace win32 {

LRESULT CALLBACK ListBoxWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

} // namespace win32
