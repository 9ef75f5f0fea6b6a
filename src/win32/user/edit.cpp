// The edit field window: its records, the messages of its text and its life as a window, and
// the order in which the handlers are asked (the text, then input, then the window).
#include "win32/user/edit.h"

#include <algorithm>
#include <cstring>

#include "win32/user/control_helpers.h"
#include "win32/user/control_record.h"
#include "win32/user/edit_state.h"
#include "win32/user/window.h"

namespace win32 {

namespace edit {

namespace {

// A function-local static holds one map for every edit window and is built on first use.
ControlStates<State>& States() {
  static ControlStates<State> states;
  return states;
}

// The text lives in the record alone, so that nothing reads a stale copy of it.
void Create(HWND h, State& s, const CREATESTRUCTA* cs) {
  if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) s.text = cs->lpszName;
  // The window's own text is emptied, so WM_GETTEXT and related messages are answered only from
  // the State that HandleText reads.
  DefWindowProcA(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
  // A field created with ES_PASSWORD masks its text with '*' from the start.
  if (StyleOf(h) & ES_PASSWORD) s.password = '*';
  MeasureFont(s);
}

LRESULT SetText(HWND h, State& s, LPCSTR text) {
  // New text resets the caret, selection, scroll, undo and modified flag before Changed is called.
  s.text = text ? text : "";
  s.anchor = s.caret = 0;
  s.scroll = 0;
  s.undo.reset();
  s.typing_run = false;
  s.modified = false;
  Changed(h, s);
  return TRUE;
}

LRESULT GetText(const State& s, WPARAM size, LPSTR buffer) {
  if (!buffer || size == 0) return 0;
  std::size_t n = std::min(s.text.size(), static_cast<std::size_t>(size) - 1);
  std::memcpy(buffer, s.text.data(), n);
  buffer[n] = '\0';
  return static_cast<LRESULT>(n);
}

LRESULT GetSel(const State& s, WPARAM wparam, LPARAM lparam) {
  if (auto* start = reinterpret_cast<DWORD*>(wparam)) *start = static_cast<DWORD>(s.SelStart());
  if (auto* end = reinterpret_cast<DWORD*>(lparam)) *end = static_cast<DWORD>(s.SelEnd());
  // An end above 0xFFFF cannot fit in the packed word, so -1 is returned; the pointers still
  // receive the full values, for example 70000.
  if (s.SelEnd() > 0xFFFF) return -1;
  return MAKELONG(s.SelStart(), s.SelEnd());
}

// A start of -1 takes the selection away; an end below 0 means the end of the text.
void SetSel(HWND h, State& s, WPARAM wparam, LPARAM lparam) {
  // WPARAM goes through INT_PTR so that a -1 passed as wParam stays -1.
  auto start = static_cast<int>(static_cast<INT_PTR>(wparam));
  auto end = static_cast<int>(lparam);
  if (start == -1) {
    SetSelection(h, s, s.caret, s.caret);
    return;
  }
  // Any other negative start means the end of the text: (0, -1) selects everything, and (-2, 3)
  // becomes (length, 3).
  if (start < 0) start = s.Length();
  if (end < 0) end = s.Length();
  SetSelection(h, s, start, end);
}

void ReplaceSel(HWND h, State& s, WPARAM can_undo, LPCSTR text) {
  // When can_undo is true a snapshot is taken; when it is false the undo buffer is cleared.
  if (can_undo)
    Remember(s, false);
  else
    s.undo.reset();
  s.typing_run = false;
  if (!ReplaceSelection(h, s, text ? text : "")) return;
  // The record is looked up again after ReplaceSelection, and nothing more happens when the window
  // no longer has one.
  State* live = Find(h);
  if (!live) return;
  live->modified = true;
  Changed(h, *live);
}

void SetPasswordChar(HWND h, State& s, WPARAM ch) {
  s.password = static_cast<BYTE>(ch);
  DWORD style = StyleOf(h);
  // A password character of 0 clears ES_PASSWORD, and any other value sets it; the style is
  // written only when it changes.
  DWORD next = s.password ? (style | ES_PASSWORD) : (style & ~ES_PASSWORD);
  if (next != style) SetWindowLongA(h, GWL_STYLE, static_cast<LONG>(next));
  ScrollToCaret(h, s);
  Refresh(h);
}

void SetReadOnly(HWND h, WPARAM on) {
  DWORD style = StyleOf(h);
  DWORD next = on ? (style | ES_READONLY) : (style & ~ES_READONLY);
  SetWindowLongA(h, GWL_STYLE, static_cast<LONG>(next));
  Refresh(h);
}

// EC_USEFONTINFO gives a margin of a third of the font's average character.
void SetMargins(HWND h, State& s, WPARAM which, LPARAM lparam) {
  int left = LOWORD(lparam), right = HIWORD(lparam);
  // With a tmAveCharWidth of 7, EC_USEFONTINFO gives a margin of 7 / 3 = 2 pixels.
  int from_font = PaintFontMetrics(s.font).tmAveCharWidth / 3;
  if (left == EC_USEFONTINFO) left = from_font;
  if (right == EC_USEFONTINFO) right = from_font;
  // Only the margins named in `which` change, so the other keeps its value.
  if (which & EC_LEFTMARGIN) s.left_margin = left;
  if (which & EC_RIGHTMARGIN) s.right_margin = right;
  ScrollToCaret(h, s);
  Refresh(h);
}

std::optional<LRESULT> HandleText(HWND h, State& s, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
  case WM_SETTEXT:
    return SetText(h, s, reinterpret_cast<LPCSTR>(lparam));
  case WM_GETTEXT:
    return GetText(s, wparam, reinterpret_cast<LPSTR>(lparam));
  case WM_GETTEXTLENGTH:
    return s.Length();
  case EM_GETSEL:
    return GetSel(s, wparam, lparam);
  case EM_SETSEL:
    SetSel(h, s, wparam, lparam);
    return 0;
  case EM_SCROLLCARET:
    ScrollToCaret(h, s);
    return TRUE;
  case EM_REPLACESEL:
    ReplaceSel(h, s, wparam, reinterpret_cast<LPCSTR>(lparam));
    return 0;
  case EM_LIMITTEXT: {
    int limit = static_cast<int>(std::min<WPARAM>(wparam, kMaxLimit));
    // A limit of 0 means the largest limit, kMaxLimit, and larger requests are clamped to it.
    s.limit = limit > 0 ? limit : kMaxLimit;
    return 0;
  }
  case EM_GETLIMITTEXT:
    return s.limit;
  case EM_GETMODIFY:
    return s.modified ? TRUE : FALSE;
  case EM_SETMODIFY:
    s.modified = wparam != 0;
    return 0;
  case EM_CANUNDO:
    return s.undo ? TRUE : FALSE;
  case EM_UNDO:
  case WM_UNDO:
    return Undo(h, s) ? TRUE : FALSE;
  case EM_EMPTYUNDOBUFFER:
    s.undo.reset();
    s.typing_run = false;
    return 0;
  case EM_SETPASSWORDCHAR:
    SetPasswordChar(h, s, wparam);
    return 0;
  case EM_GETPASSWORDCHAR:
    return s.password;
  case EM_SETREADONLY:
    SetReadOnly(h, wparam);
    return TRUE;
  case EM_SETMARGINS:
    SetMargins(h, s, wparam, lparam);
    return 0;
  case EM_GETMARGINS:
    return MAKELONG(s.left_margin, s.right_margin);
  case EM_GETRECT:
    if (lparam) *reinterpret_cast<RECT*>(lparam) = FormatRect(h, s);
    return 0;
  case EM_POSFROMCHAR:
    // An index past the text gives -1; otherwise x is in the low word and the text's top is in the
    // high word.
    if (static_cast<int>(wparam) > s.Length()) return -1;
    return MAKELONG(XOfChar(h, s, static_cast<int>(wparam)), TextTop(h, s));
  case EM_CHARFROMPOS:
    // X is read as a signed SHORT so a point left of the field stays negative; the line in the
    // high word is always 0.
    return MAKELONG(CharAtX(h, s, static_cast<SHORT>(LOWORD(lparam))), 0);
  case EM_GETLINECOUNT:
    // The field has one line, so the count is 1 and that line's length is the whole text.
    return 1;
  case EM_LINELENGTH:
    return s.Length();
  case WM_CUT:
    Cut(h, s);
    return 0;
  case WM_COPY:
    Copy(h, s);
    return 0;
  case WM_PASTE:
    Paste(h, s);
    return 0;
  case WM_CLEAR:
    Clear(h, s);
    return 0;
  default:
    // std::nullopt lets another handler answer the message.
    return std::nullopt;
  }
}

// The caret lives while the field has the focus and is enabled.
void UpdateCaret(HWND h, State& s) {
  bool want = s.focused && IsWindowEnabled(h);
  if (want && !s.has_caret) {
    // A caret of width 0 is created with the height of one line, then placed at the caret index
    // and shown.
    CreateCaret(h, nullptr, 0, s.line_height);
    s.has_caret = true;
    PlaceCaret(h, s);
    ShowCaret(h);
  } else if (!want && s.has_caret) {
    s.has_caret = false;
    // DestroyCaret runs only if HideCaret succeeds for this window.
    if (HideCaret(h)) DestroyCaret();
  }
}

// The display's input method composes text only while a field has the focus.
void Focus(HWND h, State& s, bool gained) {
  s.focused = gained;
  // Losing the focus in the middle of a mouse drag ends the tracking and releases capture.
  if (!gained && s.tracking) {
    s.tracking = false;
    ReleaseCapture();
  }
  UpdateCaret(h, s);
  SetTextInput(OwnWindow(h), gained);
  Refresh(h);
  // The parent hears EN_SETFOCUS or EN_KILLFOCUS only after the caret and input method are already
  // updated.
  NotifyParent(h, gained ? EN_SETFOCUS : EN_KILLFOCUS);
}

void SetFont(HWND h, State& s, WPARAM wparam, LPARAM lparam) {
  // A font handle of 0 is stored as is; painting and measuring then use PaintFont's default.
  s.font = reinterpret_cast<HFONT>(wparam);
  MeasureFont(s);
  if (s.has_caret) {
    // A new caret for the new line height.
    s.has_caret = false;
    if (HideCaret(h)) DestroyCaret();
    UpdateCaret(h, s);
  }
  ScrollToCaret(h, s);
  // The field redraws only when the low word of lParam asks for it.
  if (LOWORD(lparam)) Refresh(h);
}

LRESULT HandleWindow(HWND h, State& s, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
  case WM_CREATE:
    Create(h, s, reinterpret_cast<const CREATESTRUCTA*>(lparam));
    return 0;
  case WM_DESTROY:
    // Clearing the focus flag makes UpdateCaret destroy a caret that is still alive.
    s.focused = false;
    UpdateCaret(h, s);
    return 0;
  case WM_GETDLGCODE:
    // Tab is not among the wanted keys, so a dialog moves the focus on Tab; characters and arrows
    // stay with the field.
    return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
  case WM_PAINT:
    Paint(h, s);
    return 0;
  case WM_ERASEBKGND:
    // Reports the background as erased without drawing, because Paint fills the whole client area
    // itself.
    return 1;
  case WM_SIZE:
    ScrollToCaret(h, s);
    Refresh(h);
    return 0;
  case WM_SETFONT:
    SetFont(h, s, wparam, lparam);
    return 0;
  case WM_GETFONT:
    return reinterpret_cast<LRESULT>(s.font);
  case WM_SETFOCUS:
    Focus(h, s, true);
    return 0;
  case WM_KILLFOCUS:
    Focus(h, s, false);
    return 0;
  case WM_ENABLE:
    UpdateCaret(h, s);
    Refresh(h);
    return 0;
  case WM_STYLECHANGED:
    Refresh(h);
    return 0;
  default:
    return DefWindowProcA(h, msg, wparam, lparam);
  }
}

} // namespace

State* Find(HWND h) {
  return States().Find(h);
}

} // namespace edit

LRESULT CALLBACK EditWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  using namespace edit;
  return States().Route(hwnd, msg, wparam, lparam, HandleText, HandleInput, HandleWindow);
}

} // namespace win32
