/*
 * Implements the BUTTON window procedure for push buttons, check and radio boxes and group boxes.
 * A per-window ButtonState record holds the check value, the drawn-pressed flag, focus, mouse
 * tracking and the Space key. Mouse and Space input press the button, and release turns into
 * Clicked, which updates automatic buttons and sends BN_CLICKED to the parent. Focus loss and
 * capture loss cancel a press without a click. Painting reads the style bits on every WM_PAINT, so
 * a style change takes effect at the next repaint.
 */
#include "win32/user/button.h"

#include <algorithm>
#include <string>
#include <vector>
#include <windowsx.h>

#include "win32/user/accessibility.h"
#include "win32/user/classic_style.h"
#include "win32/user/control_helpers.h"
#include "win32/user/control_record.h"

namespace win32 {

namespace {

// The state of one button window, found through States() by handle. pushed drives the drawing,
// while tracking and space_down record which input started the press.
struct ButtonState {
  UINT check = BST_UNCHECKED;
  bool pushed = false; // drawn pressed
  bool focused = false;
  bool tracking = false;   // the left button went down on us and we hold the capture
  bool space_down = false; // Space pressed us and has not come up yet
  HFONT font = nullptr;
};

ControlStates<ButtonState>& States() {
  static ControlStates<ButtonState> states;
  return states;
}

enum class Kind { kPush, kCheck, kRadio, kGroup };

DWORD StyleOf(HWND h) {
  return static_cast<DWORD>(GetWindowLongA(h, GWL_STYLE));
}
UINT TypeOf(DWORD style) {
  return style & BS_TYPEMASK;
}

Kind KindOf(DWORD style) {
  switch (TypeOf(style)) {
  case BS_CHECKBOX:
  case BS_AUTOCHECKBOX:
  case BS_3STATE:
  case BS_AUTO3STATE:
    return Kind::kCheck;
  case BS_RADIOBUTTON:
  case BS_AUTORADIOBUTTON:
    return Kind::kRadio;
  case BS_GROUPBOX:
    return Kind::kGroup;
  default:
    return Kind::kPush;
  }
}

// The dialog manager uses this answer. A BS_DEFPUSHBUTTON answers DLGC_BUTTON|DLGC_DEFPUSHBUTTON,
// a plain push button answers DLGC_UNDEFPUSHBUTTON, and a group box reports itself as static.
LRESULT DlgCode(DWORD style) {
  switch (KindOf(style)) {
  case Kind::kRadio:
    return DLGC_BUTTON | DLGC_RADIOBUTTON;
  case Kind::kCheck:
    return DLGC_BUTTON;
  case Kind::kGroup:
    return DLGC_STATIC;
  case Kind::kPush:
    return DLGC_BUTTON |
           (TypeOf(style) == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
  }
  return 0;
}

void Repaint(HWND h) {
  // FALSE skips erasing, because WM_ERASEBKGND does nothing here and every paint routine covers
  // the client itself.
  InvalidateRect(h, nullptr, FALSE);
}

void SetPushed(HWND h, ButtonState& s, bool pushed) {
  if (s.pushed == pushed) return;
  s.pushed = pushed;
  Repaint(h);
}

// Checking a radio button also makes it the tab stop of its group.
void SetCheck(HWND h, ButtonState& s, UINT value) {
  // The value is normalized before being stored. BST_INDETERMINATE survives only on a three-state
  // box, and any other nonzero value becomes BST_CHECKED: BM_SETCHECK with 2 on an ordinary check
  // box stores BST_CHECKED.
  DWORD style = StyleOf(h);
  Kind kind = KindOf(style);
  if (kind != Kind::kCheck && kind != Kind::kRadio) return;
  bool three = TypeOf(style) == BS_3STATE || TypeOf(style) == BS_AUTO3STATE;
  value = value == BST_INDETERMINATE && three ? BST_INDETERMINATE
                                              : (value ? BST_CHECKED : BST_UNCHECKED);
  // Setting the same value again returns here, so it neither repaints nor raises a kChecked event.
  if (s.check == value) return;
  s.check = value;
  if (kind == Kind::kRadio) {
    // Only the checked radio button keeps WS_TABSTOP, so Tab lands on the current choice of the
    // group.
    DWORD with_stop = value ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP);
    if (with_stop != style) SetWindowLongA(h, GWL_STYLE, static_cast<LONG>(with_stop));
  }
  Repaint(h);
  NotifyAccessible({AccEventKind::kChecked, {h, 0}, value == BST_CHECKED ? 1 : 0});
}

// The siblings from the nearest WS_GROUP control at or before `h` up to the next one.
std::vector<HWND> GroupOf(HWND h) {
  // The walk stops at the first sibling if no WS_GROUP is found before it. The forward walk stops
  // before the next WS_GROUP sibling, which belongs to the next group.
  HWND first = h;
  while (!(GetWindowLongA(first, GWL_STYLE) & WS_GROUP)) {
    HWND prev = GetWindow(first, GW_HWNDPREV);
    if (!prev) break;
    first = prev;
  }
  std::vector<HWND> group{first};
  for (HWND n = GetWindow(first, GW_HWNDNEXT); n; n = GetWindow(n, GW_HWNDNEXT)) {
    if (GetWindowLongA(n, GWL_STYLE) & WS_GROUP) break;
    group.push_back(n);
  }
  return group;
}

void UncheckOthersInGroup(HWND h) {
  for (HWND other : GroupOf(h)) {
    if (other == h) continue;
    // Siblings are tested through WM_GETDLGCODE, not by class, so any window answering
    // DLGC_RADIOBUTTON is unchecked. Push buttons and check boxes in the group are left alone.
    if (SendMessageA(other, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)
      SendMessageA(other, BM_SETCHECK, BST_UNCHECKED, 0);
  }
}

// What a click does: automatic buttons change their own state, then the parent hears of it.
void Clicked(HWND h) {
  ButtonState* s = States().Find(h);
  if (!s) return;
  switch (TypeOf(StyleOf(h))) {
  case BS_AUTOCHECKBOX:
    SetCheck(h, *s, s->check ? BST_UNCHECKED : BST_CHECKED);
    break;
  case BS_AUTO3STATE:
    // This cycles through BST_UNCHECKED (0), BST_CHECKED (1) and BST_INDETERMINATE (2) and back to
    // 0.
    SetCheck(h, *s, (s->check + 1) % 3);
    break;
  case BS_AUTORADIOBUTTON:
    SetCheck(h, *s, BST_CHECKED);
    UncheckOthersInGroup(h);
    break;
  default:
    break;
  }
  // The state changes above send messages and raise events. The parent is told only if the window
  // still exists after them.
  if (IsWindow(h)) NotifyParent(h, BN_CLICKED);
}

bool InsideClient(HWND h, LPARAM lparam) {
  RECT r;
  GetClientRect(h, &r);
  int x = GET_X_LPARAM(lparam), y = GET_Y_LPARAM(lparam);
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

void MouseDown(HWND h) {
  // The state is looked up after SetFocus, which runs this window's WM_SETFOCUS handling.
  if (GetFocus() != h) SetFocus(h);
  ButtonState* s = States().Find(h);
  if (!s) return;
  SetCapture(h);
  s->tracking = true;
  SetPushed(h, *s, true);
}

// Releasing outside the button cancels the click.
void MouseUp(HWND h, ButtonState& s, LPARAM lparam) {
  // The click needs both the drawn-pressed state, which WM_MOUSEMOVE clears while the cursor is
  // outside, and a release point inside the client.
  if (!s.tracking) return;
  s.tracking = false;
  bool click = s.pushed && InsideClient(h, lparam);
  SetPushed(h, s, false);
  // tracking is already false here. The WM_CAPTURECHANGED that ReleaseCapture may send therefore
  // finds nothing to cancel.
  ReleaseCapture();
  if (click) Clicked(h);
}

void KeyUp(HWND h, ButtonState& s) {
  if (!s.space_down) return;
  s.space_down = false;
  bool click = s.pushed;
  SetPushed(h, s, false);
  if (click) Clicked(h);
}

void LoseFocus(HWND h, ButtonState& s) {
  s.focused = false;
  s.space_down = false;
  // Losing focus mid-press cancels it with no click, whether the press came from the mouse or from
  // Space.
  if (s.tracking) {
    s.tracking = false;
    ReleaseCapture();
  }
  s.pushed = false;
  Repaint(h);
}

// --- painting -------------------------------------------------------------------------

UINT HorizontalAlign(DWORD style, UINT fallback) {
  // BS_CENTER covers both the BS_LEFT and BS_RIGHT bits, so masking with it yields one of the
  // three alignments or zero, which keeps the caller's fallback.
  switch (style & BS_CENTER) {
  case BS_LEFT:
    return DT_LEFT;
  case BS_RIGHT:
    return DT_RIGHT;
  case BS_CENTER:
    return DT_CENTER;
  default:
    return fallback;
  }
}

UINT LineFormat(DWORD style) {
  return (style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE;
}

// Where the caption lands inside `area`: aligned as asked, centred vertically.
RECT CaptionBox(HDC dc, const std::string& text, const RECT& area, UINT align, UINT lines) {
  int width = area.right - area.left, height = area.bottom - area.top;
  // DT_CALCRECT measures within the area's width, kept at least 1, and the width is clamped back
  // to the area. Example: in an area 100 wide with text 40 wide, DT_CENTER gives x = left + 30,
  // and DT_RIGHT gives x = right - 40.
  RECT calc{0, 0, std::max(width, 1), 0};
  DrawTextA(dc, text.c_str(), -1, &calc, DT_CALCRECT | lines);
  int w = std::min<int>(calc.right, width), h = calc.bottom;
  int x = area.left;
  if (align == DT_CENTER) x += (width - w) / 2;
  if (align == DT_RIGHT) x = area.right - w;
  int y = area.top + (height - h) / 2;
  return RECT{x, y, x + w, y + h};
}

void PaintPush(HWND h, HDC dc, const RECT& rc, const ButtonState& s, DWORD style) {
  bool is_default = TypeOf(style) == BS_DEFPUSHBUTTON;
  // A BS_PUSHLIKE check or radio button that is checked is drawn sunk like a pushed button.
  bool pressed = s.pushed || ((style & BS_PUSHLIKE) && s.check);
  RECT content = classic::PushButton(dc, rc, pressed, is_default);
  std::string text = WindowText(h);
  UINT align = HorizontalAlign(style, DT_CENTER), lines = LineFormat(style);
  RECT box = CaptionBox(dc, text, content, align, lines);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  classic::Text(dc, text.c_str(), box, align | lines, IsWindowEnabled(h));
  if (s.focused) classic::FocusRect(dc, classic::PushButtonFocus(rc, is_default));
}

void PaintBox(HWND h, HDC dc, const RECT& rc, const ButtonState& s, DWORD style) {
  FillRect(dc, &rc, ControlBrush(h, dc, WM_CTLCOLORSTATIC));
  bool enabled = IsWindowEnabled(h);
  bool radio = KindOf(style) == Kind::kRadio;
  int size = radio ? classic::kRadioSize : classic::kCheckBoxSize;
  bool text_left = style & BS_LEFTTEXT;
  // With BS_LEFTTEXT the box sits at the right edge and the caption takes the space to its left,
  // minus the gap.
  int x = text_left ? rc.right - classic::kCheckBoxSize : rc.left;
  int y = rc.top + (rc.bottom - rc.top - size) / 2;
  if (radio)
    classic::RadioButton(dc, x, y, s.check != 0, s.pushed, enabled);
  else
    classic::CheckBox(dc, x, y, s.check != 0, s.pushed, enabled);

  constexpr int kGap = 4; // between the box and its caption
  RECT area = text_left ? RECT{rc.left, rc.top, x - kGap, rc.bottom}
                        : RECT{x + classic::kCheckBoxSize + kGap, rc.top, rc.right, rc.bottom};
  std::string text = WindowText(h);
  UINT align = HorizontalAlign(style, DT_LEFT), lines = LineFormat(style);
  RECT box = CaptionBox(dc, text, area, align, lines);
  SetBkMode(dc, TRANSPARENT);
  classic::Text(dc, text.c_str(), box, align | lines, enabled);
  // The focus rectangle hugs the caption with a 1-pixel margin, clamped to the control. It is not
  // drawn when the caption is empty.
  if (s.focused && !text.empty()) {
    RECT f{std::max(box.left - 1, area.left - 2), std::max(box.top - 1, rc.top),
           std::min(box.right + 1, rc.right), std::min(box.bottom + 1, rc.bottom)};
    classic::FocusRect(dc, f);
  }
}

void PaintGroup(HWND h, HDC dc, const RECT& rc) {
  FillRect(dc, &rc, ControlBrush(h, dc, WM_CTLCOLORSTATIC));
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  std::string text = WindowText(h);
  RECT label{rc.left + 8, rc.top, rc.right - 8, rc.top + tm.tmHeight};
  // DT_CALCRECT shrinks label to the text's width, so the gap left in the frame line fits the text
  // plus 2 pixels on each side.
  DrawTextA(dc, text.c_str(), -1, &label, DT_CALCRECT | DT_SINGLELINE);
  int gap_left = text.empty() ? 0 : label.left - 2, gap_right = text.empty() ? 0 : label.right + 2;
  // The top frame line runs through the middle of the text. Example: with tmHeight 16 it sits at
  // rc.top + 8.
  classic::GroupFrame(dc, rc, rc.top + tm.tmHeight / 2, gap_left, gap_right);
  SetBkMode(dc, TRANSPARENT);
  classic::Text(dc, text.c_str(), label, DT_LEFT | DT_SINGLELINE, IsWindowEnabled(h));
}

void Paint(HWND h, const ButtonState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  if (!dc) return;
  RECT rc;
  GetClientRect(h, &rc);
  // The previous font is selected back before EndPaint.
  HGDIOBJ old = SelectObject(dc, PaintFont(s.font));
  DWORD style = StyleOf(h);
  switch (KindOf(style)) {
  case Kind::kPush:
    PaintPush(h, dc, rc, s, style);
    break;
  case Kind::kCheck:
  case Kind::kRadio:
    PaintBox(h, dc, rc, s, style);
    break;
  case Kind::kGroup:
    PaintGroup(h, dc, rc);
    break;
  }
  SelectObject(dc, old);
  EndPaint(h, &ps);
}

LRESULT HandleState(HWND h, ButtonState& s, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
  case BM_GETCHECK: {
    Kind kind = KindOf(StyleOf(h));
    return kind == Kind::kCheck || kind == Kind::kRadio ? s.check : BST_UNCHECKED;
  }
  case BM_SETCHECK:
    SetCheck(h, s, static_cast<UINT>(wparam));
    return 0;
  case BM_GETSTATE:
    // The result combines the check value with the BST_PUSHED and BST_FOCUS bits.
    return s.check | (s.pushed ? BST_PUSHED : 0) | (s.focused ? BST_FOCUS : 0);
  case BM_SETSTATE:
    SetPushed(h, s, wparam != 0);
    return 0;
  case BM_SETSTYLE: {
    DWORD style = StyleOf(h);
    DWORD type = static_cast<DWORD>(wparam) & BS_TYPEMASK;
    // Only the BS_TYPEMASK bits are replaced, so other style bits such as alignment and WS_TABSTOP
    // are kept.
    SetWindowLongA(h, GWL_STYLE, static_cast<LONG>((style & ~BS_TYPEMASK) | type));
    if (LOWORD(lparam)) Repaint(h);
    return 0;
  }
  case BM_CLICK:
    // A disabled button ignores BM_CLICK entirely.
    if (IsWindowEnabled(h)) Clicked(h);
    return 0;
  default:
    return DefWindowProcA(h, msg, wparam, lparam);
  }
}

LRESULT Handle(HWND h, ButtonState& s, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
  case WM_GETDLGCODE:
    return DlgCode(StyleOf(h));
  case WM_NCHITTEST:
    // A group box lets the mouse through to whatever lies under it.
    if (KindOf(StyleOf(h)) == Kind::kGroup) return HTTRANSPARENT;
    return DefWindowProcA(h, msg, wparam, lparam);
  case WM_PAINT:
    Paint(h, s);
    return 0;
  case WM_ERASEBKGND:
    // Returning nonzero reports the background as erased and leaves all drawing to WM_PAINT.
    return 1;
  case WM_SETTEXT: {
    LRESULT r = DefWindowProcA(h, msg, wparam, lparam);
    Repaint(h);
    return r;
  }
  case WM_ENABLE:
    Repaint(h);
    return 0;
  case WM_SETFONT:
    s.font = reinterpret_cast<HFONT>(wparam);
    if (LOWORD(lparam)) Repaint(h);
    return 0;
  case WM_GETFONT:
    return reinterpret_cast<LRESULT>(s.font);
  case WM_SETFOCUS:
    s.focused = true;
    Repaint(h);
    if (StyleOf(h) & BS_NOTIFY) NotifyParent(h, BN_SETFOCUS);
    return 0;
  case WM_KILLFOCUS:
    LoseFocus(h, s);
    if (StyleOf(h) & BS_NOTIFY) NotifyParent(h, BN_KILLFOCUS);
    return 0;
  case WM_LBUTTONDOWN:
  // A double-click is handled as a second press, so quick repeated clicks each count.
  case WM_LBUTTONDBLCLK:
    MouseDown(h);
    return 0;
  case WM_MOUSEMOVE:
    if (s.tracking) SetPushed(h, s, InsideClient(h, lparam));
    return 0;
  case WM_LBUTTONUP:
    MouseUp(h, s, lparam);
    return 0;
  case WM_CAPTURECHANGED:
    // lparam names the window gaining the capture. If another window took it mid-press, the press
    // ends without a click.
    if (s.tracking && reinterpret_cast<HWND>(lparam) != h) {
      s.tracking = false;
      SetPushed(h, s, false);
    }
    return 0;
  case WM_KEYDOWN:
    // Key repeat is absorbed by space_down, and Space is ignored while a mouse press is in
    // progress.
    if (wparam == VK_SPACE && !s.space_down && !s.tracking) {
      s.space_down = true;
      SetPushed(h, s, true);
    }
    return 0;
  case WM_KEYUP:
    if (wparam == VK_SPACE) KeyUp(h, s);
    return 0;
  default:
    return HandleState(h, s, msg, wparam, lparam);
  }
}

} // namespace

LRESULT CALLBACK ButtonWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  // The message and this window's ButtonState are handed to Handle through the state table's
  // Route.
  return States().Route(hwnd, msg, wparam, lparam, Handle);
}

bool IsButton(HWND hwnd) {
  // The test looks for a registered state record rather than the class name.
  return States().Find(hwnd) != nullptr;
}

} // namespace win32
