// The edit field and the user: typing, keys that move and extend the selection, the mouse,
// and the clipboard.
#include <cstring>
#include <windowsx.h>

#include "win32/user/control_helpers.h"
#include "win32/user/edit_state.h"

namespace win32::edit {

namespace {

bool Held(int vk) {
  return (GetKeyState(vk) & 0x8000) != 0;
}

// A change the user makes: remembered for undo, then the parent hears of it.
void UserReplace(HWND h, State& s, std::string insert, bool typing) {
  std::optional<Snapshot> before = s.undo;
  bool run = s.typing_run;
  Remember(s, typing);
  if (!ReplaceSelection(h, s, std::move(insert))) {
    // Nothing went in: the undo buffer stays as it was.
    if (State* live = Find(h)) {
      live->undo = std::move(before);
      live->typing_run = run;
    }
    return;
  }
  State* live = Find(h);
  if (!live) return;
  live->modified = true;
  Changed(h, *live);
}

// Deletes from `from` to `to` unless there is a selection, which goes instead.
void DeleteRange(HWND h, State& s, int from, int to) {
  if (!s.HasSelection()) {
    if (from == to) return;
    s.anchor = from;
    s.caret = to;
  }
  UserReplace(h, s, "", false);
}

void Type(HWND h, State& s, BYTE ch) {
  if (ReadOnly(h)) return;
  UserReplace(h, s, ApplyCase(h, std::string(1, static_cast<char>(ch))), true);
}

void Backspace(HWND h, State& s, bool word) {
  if (ReadOnly(h)) return;
  DeleteRange(h, s, word ? PreviousWordStart(s, s.caret) : std::max(0, s.caret - 1), s.caret);
}

void Delete(HWND h, State& s, bool word) {
  if (ReadOnly(h)) return;
  DeleteRange(h, s, s.caret, word ? NextWordStart(s, s.caret) : std::min(s.Length(), s.caret + 1));
}

// Characters: text, Backspace, and the Ctrl+letter commands.
void Char(HWND h, State& s, BYTE ch) {
  switch (ch) {
  case '\b':
    Backspace(h, s, Held(VK_CONTROL));
    return;
  case 0x7F: // Ctrl+Backspace
    Backspace(h, s, true);
    return;
  case 0x01: // Ctrl+A
    SetSelection(h, s, 0, s.Length());
    return;
  case 0x03: // Ctrl+C
    Copy(h, s);
    return;
  case 0x16: // Ctrl+V
    Paste(h, s);
    return;
  case 0x18: // Ctrl+X
    Cut(h, s);
    return;
  case 0x1A: // Ctrl+Z
    if (!ReadOnly(h)) Undo(h, s);
    return;
  default:
    if (ch >= ' ') Type(h, s, ch);
    return;
  }
}

// Left and Right without Shift first drop a selection at the side they point to.
void Arrow(HWND h, State& s, bool forward) {
  bool shift = Held(VK_SHIFT), ctrl = Held(VK_CONTROL);
  if (!shift && !ctrl && s.HasSelection()) {
    MoveCaret(h, s, forward ? s.SelEnd() : s.SelStart(), false);
    return;
  }
  int to = forward ? (ctrl ? NextWordStart(s, s.caret) : s.caret + 1)
                   : (ctrl ? PreviousWordStart(s, s.caret) : s.caret - 1);
  MoveCaret(h, s, to, shift);
}

bool KeyDown(HWND h, State& s, WPARAM vk) {
  bool shift = Held(VK_SHIFT), ctrl = Held(VK_CONTROL);
  switch (vk) {
  case VK_LEFT:
  case VK_UP: // one line: up and down move like left and right
    Arrow(h, s, false);
    return true;
  case VK_RIGHT:
  case VK_DOWN:
    Arrow(h, s, true);
    return true;
  case VK_HOME:
    MoveCaret(h, s, 0, shift);
    return true;
  case VK_END:
    MoveCaret(h, s, s.Length(), shift);
    return true;
  case VK_DELETE:
    if (shift)
      Cut(h, s);
    else
      Delete(h, s, ctrl);
    return true;
  case VK_INSERT:
    if (ctrl)
      Copy(h, s);
    else if (shift)
      Paste(h, s);
    return true;
  default:
    return false;
  }
}

void MouseDown(HWND h, WPARAM keys, LPARAM lparam, bool double_click) {
  if (GetFocus() != h) SetFocus(h);
  // Focus messages may have run the application's code; look the record up again.
  State* s = Find(h);
  if (!s) return;
  int at = CharAtX(h, *s, GET_X_LPARAM(lparam));
  if (double_click) {
    int start, end;
    WordAround(*s, at, &start, &end);
    SetSelection(h, *s, start, end);
  } else {
    MoveCaret(h, *s, at, (keys & MK_SHIFT) != 0);
  }
  SetCapture(h);
  s->tracking = true;
}

// While the button is held the caret follows the mouse, scrolling past either edge.
void MouseDrag(HWND h, State& s, LPARAM lparam) {
  if (s.tracking) MoveCaret(h, s, CharAtX(h, s, GET_X_LPARAM(lparam)), true);
}

void MouseUp(State& s) {
  if (!s.tracking) return;
  s.tracking = false;
  ReleaseCapture();
}

std::string SelectedText(const State& s) {
  return s.text.substr(static_cast<std::size_t>(s.SelStart()),
                       static_cast<std::size_t>(s.SelEnd() - s.SelStart()));
}

// The clipboard's text up to its first line break: the field has one line.
std::string ClipboardLine(HWND h) {
  std::string text;
  if (!OpenClipboard(h)) return text;
  if (HANDLE data = GetClipboardData(CF_TEXT)) {
    if (auto* p = static_cast<const char*>(GlobalLock(data))) {
      text = p;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text.substr(0, text.find_first_of("\r\n"));
}

} // namespace

// A password field keeps its text to itself: copy and cut do nothing there.
void Copy(HWND h, const State& s) {
  if (s.password || !s.HasSelection() || !OpenClipboard(h)) return;
  std::string text = SelectedText(s);
  EmptyClipboard();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  if (auto* p = static_cast<char*>(GlobalLock(block))) {
    std::memcpy(p, text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    if (!SetClipboardData(CF_TEXT, block)) GlobalFree(block);
  }
  CloseClipboard();
}

void Cut(HWND h, State& s) {
  if (s.password || ReadOnly(h) || !s.HasSelection()) return;
  Copy(h, s);
  Clear(h, s);
}

void Paste(HWND h, State& s) {
  if (ReadOnly(h)) return;
  std::string text = ClipboardLine(h);
  if (!text.empty()) UserReplace(h, s, ApplyCase(h, std::move(text)), false);
}

void Clear(HWND h, State& s) {
  if (ReadOnly(h) || !s.HasSelection()) return;
  UserReplace(h, s, "", false);
}

std::optional<LRESULT> HandleInput(HWND h, State& s, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
  case WM_LBUTTONDOWN:
    MouseDown(h, wparam, lparam, false);
    return 0;
  case WM_LBUTTONDBLCLK:
    MouseDown(h, wparam, lparam, true);
    return 0;
  case WM_MOUSEMOVE:
    MouseDrag(h, s, lparam);
    return 0;
  case WM_LBUTTONUP:
    MouseUp(s);
    return 0;
  case WM_CAPTURECHANGED:
    if (reinterpret_cast<HWND>(lparam) != h) s.tracking = false;
    return 0;
  case WM_KEYDOWN:
    if (KeyDown(h, s, wparam)) return 0;
    break;
  case WM_CHAR:
    Char(h, s, static_cast<BYTE>(wparam));
    return 0;
  default:
    break;
  }
  return std::nullopt;
}

} // namespace win32::edit
