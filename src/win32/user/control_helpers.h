// What the standard controls share beyond their records: the way they talk to their parent,
// their font and colours, and their text.
#pragma once

#include <windows.h>

#include <string>

namespace win32 {

// WM_COMMAND to the parent: the control's id and `code` in wParam, the control in lParam.
void NotifyParent(HWND control, WORD code);
// The font a control paints with: the one WM_SETFONT gave it, else the 8 pt GUI font.
HFONT PaintFont(HFONT chosen);
// The metrics of that font.
TEXTMETRICA PaintFontMetrics(HFONT chosen);
// The brush and DC colours the parent chooses through a WM_CTLCOLOR* message; falls back
// to the default answer when the parent gives no brush.
HBRUSH ControlBrush(HWND control, HDC dc, UINT ctlcolor_msg);

// Windows-1251 text compared without regard to case (FoldAnsiCase from the kernel layer).
int CompareAnsiNoCase(const std::string& a, const std::string& b);
std::string WindowText(HWND hwnd);

} // namespace win32
