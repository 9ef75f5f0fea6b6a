// The classic 3-D look of the standard controls. The painter keeps no state: a control
// works out its geometry and state and hands both over; colours come from the system palette.
#pragma once

#include <windows.h>

namespace win32::classic {

constexpr int kCheckBoxSize = 13;
constexpr int kRadioSize = 12;
constexpr int kIconSize = 32;

enum class MessageIcon { kNone, kError, kWarning, kInformation, kQuestion };
enum class Arrow { kUp, kDown, kLeft, kRight };

// A one-pixel ring: the top and left sides in one system colour, the bottom and right (with
// the corners they share with the others) in another.
void Ring(HDC dc, const RECT& r, int top_left, int bottom_right);
// The bevels that `edge` asks for (BDR_* bits: outer, then inner) on the sides `flags` names,
// and the face colour inside them with BF_MIDDLE. Returns the rectangle inside the bevels.
RECT Edge(HDC dc, const RECT& r, UINT edge, UINT flags);

// Window frames over all of `r`: a thin black line, or a raised edge filled out to
// `thickness` with the face colour (dialog and sizing frames).
void ThinFrame(HDC dc, const RECT& r);
void ThickFrame(HDC dc, const RECT& r, int thickness);
// The caption bar in the active or inactive colours, its text at the left, and the line
// in the face colour under it.
void CaptionBar(HDC dc, const RECT& bar, const char* text, bool active);

// Scroll bar parts: an arrow button, the track between the arrows, the thumb.
void ScrollArrow(HDC dc, const RECT& box, Arrow arrow, bool enabled);
void ScrollTrack(HDC dc, const RECT& r);
void ScrollThumb(HDC dc, const RECT& r);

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

// One line of an edit field: its text from (x, y), which may lie left of `clip` when the
// field is scrolled, with the bytes from `sel_start` to `sel_end` in the highlight colours.
// Nothing is drawn outside `clip`; the rest of the text takes the DC's text colour.
struct FieldLine {
  const char* text = "";
  int length = 0;
  int x = 0, y = 0;
  int sel_start = 0, sel_end = 0;
};
void FieldText(HDC dc, const RECT& clip, const FieldLine& line);

// A 32 x 32 message box icon with its top-left corner at (x, y), blended over what the DC
// already shows there.
void Icon(HDC dc, int x, int y, MessageIcon icon);

} // namespace win32::classic
