// The edit field's own record and the pieces its message handlers share.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace win32::edit {

constexpr int kDefaultLimit = 0x7FFE;
constexpr int kMaxLimit = 0x7FFFFFFE;
constexpr int kDefaultMargin = 1;

// The text and selection as they were before the last change, for EM_UNDO.
struct Snapshot {
  std::string text;
  int anchor = 0, caret = 0;
};

struct State {
  std::string text;
  int anchor = 0; // the selection runs from the anchor to the caret
  int caret = 0;
  int scroll = 0; // pixels of the text scrolled out at the left
  int limit = kDefaultLimit;
  BYTE password = 0;
  bool modified = false;
  std::optional<Snapshot> undo;
  bool typing_run = false; // the last change was typing: more typing joins its undo
  HFONT font = nullptr;
  int line_height = 13;
  int left_margin = kDefaultMargin, right_margin = kDefaultMargin;
  bool focused = false;
  bool has_caret = false;
  bool tracking = false; // the left button is down and the caret follows the mouse

  int Length() const { return static_cast<int>(text.size()); }
  int SelStart() const { return anchor < caret ? anchor : caret; }
  int SelEnd() const { return anchor < caret ? caret : anchor; }
  bool HasSelection() const { return anchor != caret; }
};

inline DWORD StyleOf(HWND h) {
  return static_cast<DWORD>(GetWindowLongA(h, GWL_STYLE));
}
inline bool ReadOnly(HWND h) {
  return (StyleOf(h) & ES_READONLY) != 0;
}

// The record of a live edit window, null once it is gone (edit.cpp).
State* Find(HWND h);

// Changes to the text and the selection (edit_state.cpp).
// Moves the caret to `caret`, keeping the anchor when `extend` and joining it otherwise.
void MoveCaret(HWND h, State& s, int caret, bool extend);
void SetSelection(HWND h, State& s, int anchor, int caret);
// Where Ctrl+Left and Ctrl+Right land from `from`, and the word around `at`.
int PreviousWordStart(const State& s, int from);
int NextWordStart(const State& s, int from);
void WordAround(const State& s, int at, int* start, int* end);
// Remembers the text for EM_UNDO before a change, unless typing goes on from typing.
void Remember(State& s, bool typing);
// Replaces the selection with `insert` as far as the limit (and, without ES_AUTOHSCROLL, the
// field's width) allows; tells the parent EN_MAXTEXT when some had to be left out. Returns
// whether anything changed.
bool ReplaceSelection(HWND h, State& s, std::string insert);
// After a change of the text: the view follows the caret, then EN_UPDATE, the repaint and
// EN_CHANGE. The record may be gone when it returns.
void Changed(HWND h, State& s);
// Swaps the text with the one EM_UNDO remembers.
bool Undo(HWND h, State& s);
// The case of typed and pasted text under ES_UPPERCASE and ES_LOWERCASE.
std::string ApplyCase(HWND h, std::string text);

// Where the text lies and how it is painted (edit_draw.cpp).
void MeasureFont(State& s);
std::string Shown(const State& s); // the text, or its password mask
RECT FormatRect(HWND h, const State& s);
int TextWidth(const State& s, const std::string& shown);
int XOfChar(HWND h, const State& s, int index); // client x of the gap before `index`
int CharAtX(HWND h, const State& s, int x);     // the nearest gap to client x
int TextTop(HWND h, const State& s);
// Scrolls the view so that the caret is inside it; repaints when it moved.
void ScrollToCaret(HWND h, State& s);
void PlaceCaret(HWND h, const State& s);
void Refresh(HWND h);
void Paint(HWND h, const State& s);

// Mouse, keys and the clipboard (edit_input.cpp); nothing for any other message.
std::optional<LRESULT> HandleInput(HWND h, State& s, UINT msg, WPARAM wparam, LPARAM lparam);
void Copy(HWND h, const State& s);
void Cut(HWND h, State& s);
void Paste(HWND h, State& s);
void Clear(HWND h, State& s);

} // namespace win32::edit
