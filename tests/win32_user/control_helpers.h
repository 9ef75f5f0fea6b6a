// Small helpers for the standard control tests: making controls, finding their points on
// the screen, reading what the parent heard and counting pixels.
#pragma once

#include <windows.h>

#include <functional>
#include <utility>
#include <vector>

#include "recorder.h"

namespace test {

HWND MakeControl(HWND parent, const char* cls, const char* text, DWORD style, RECT r, int id,
                 DWORD ex_style = 0);

// A point of a window in screen coordinates, given in its client coordinates.
POINT ScreenPoint(HWND hwnd, int x, int y);
POINT CenterOf(HWND hwnd);

// The WM_COMMAND messages `parent` received, as (control id, notification code).
std::vector<std::pair<int, int>> CommandsTo(HWND parent);

// Runs the queue until it is empty, letting `dialog` handle its keyboard first.
void PumpDialog(HWND dialog);

// Pixels of a window's client rectangle `r` (client coordinates) that `match` accepts.
int CountPixels(HWND hwnd, RECT r, const std::function<bool(uint32_t)>& match);
uint32_t ClientPixel(HWND hwnd, int x, int y);

inline uint32_t Rgb(COLORREF c) {
  return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}
inline uint32_t SysRgb(int index) {
  return Rgb(GetSysColor(index));
}
inline bool IsDark(uint32_t p) {
  return ((p >> 16) & 0xFF) < 80 && ((p >> 8) & 0xFF) < 80 && (p & 0xFF) < 80;
}

} // namespace test
