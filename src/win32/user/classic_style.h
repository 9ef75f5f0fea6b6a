// The classic 3-D look of the standard controls. The painter keeps no state: a control
// works out its geometry and state and hands both over; colours come from the system palette.
#pragma once

#include <windows.h>

namespace win32::classic {

constexpr int kCheckBoxSize = 13;
constexpr int kRadioSize = 12;
constexpr int kIconSize = 32;

enum class MessageIcon { kNone, kError, kWarning, kInformation, kQuestion };

// A one-pixel ring: the top and left sides in one system colour, the bottom and right in another.
void Ring(HDC dc, const RECT& r, int top_left, int bottom_right);

// The face of a push button over all of `r`; a default button gets an extra black frame.
// Returns the area left for the caption.
RECT PushButton(HDC dc, const RECT& r, bool pressed, bool is_default);
// The dotted rectangle of a focused push button, inside its bevel.
RECT PushButtonFocus(const RECT& r, bool is_default);

// Boxes with their top-left corner at (x, y).
void CheckBox(HDC dc, int x, int y, bool checked, bool pushed, bool enabled);
void RadioButton(HDC dc, int x, int y, bool checked, bool pushed, bool enabled);

// The etched frame of a group box whose caption sits on its top edge from `gap_left` to
// `gap_right` (no gap when they are equal).
void GroupFrame(HDC dc, const RECT& r, int top, int gap_left, int gap_right);
// A single etched line, horizontal or vertical, at the top or left of `r`.
void EtchedLine(HDC dc, const RECT& r, bool vertical);

// Caption text through DrawTextA; a disabled caption is drawn embossed in grey.
// The DC's text colour is used for enabled text.
void Text(HDC dc, const char* text, RECT r, UINT format, bool enabled);

void FocusRect(HDC dc, const RECT& r);

// A 32 x 32 message box icon with its top-left corner at (x, y), blended over what the DC
// already shows there.
void Icon(HDC dc, int x, int y, MessageIcon icon);

} // namespace win32::classic
