// Text of a stored line measured and drawn in the viewer's code page: Windows-1251 through
// the A calls as it always was, any other through the W calls on the line's characters.
#pragma once

#include <string_view>
#include <windows.h>

// The width with tabs expanded (stops every eight average character widths).
int AnsiTabbedWidth(HDC DC, std::string_view Text, UINT CodePage);
// The width with tabs measured as characters of their own.
int AnsiPlainWidth(HDC DC, std::string_view Text, UINT CodePage);
// Draws the text at (X, Y) with tabs expanded, stops counted from logical x = 0.
void AnsiTabbedOut(HDC DC, int X, int Y, std::string_view Text, UINT CodePage);
