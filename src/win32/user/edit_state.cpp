// The edit field's record and what changes it: the text, the selection and the undo buffer.
#include <algorithm>
#include <utility>

#include "win32/user/accessibility.h"
#include "win32/user/control_helpers.h"
#include "win32/user/edit_state.h"

namespace win32::edit {

namespace {

// A password field is one word: its blanks are not given away.
bool IsBlank(const State& s, int i) {
  char c = s.text[static_cast<std::size_t>(i)];
  return !s.password && (c == ' ' || c == '\t');
}

bool FitsField(HWND h, const State& s, const std::string& text) {
  RECT r = FormatRect(h, s);
  std::string shown = s.password ? std::string(text.size(), static_cast<char>(s.password)) : text;
  return TextWidth(s, shown) <= r.right - r.left;
}

} // namespace

void MoveCaret(HWND h, State& s, int caret, bool extend) {
  SetSelection(h, s, extend ? s.anchor : caret, caret);
}

void SetSelection(HWND h, State& s, int anchor, int caret) {
  anchor = std::clamp(anchor, 0, s.Length());
  caret = std::clamp(caret, 0, s.Length());
  s.typing_run = false;
  if (anchor == s.anchor && caret == s.caret) return;
  bool had_selection = s.HasSelection();
  s.anchor = anchor;
  bool moved = s.caret != caret;
  s.caret = caret;
  if (moved) NotifyAccessible({AccEventKind::kCaretMoved, {h, 0}, caret});
  if (had_selection || s.HasSelection()) Refresh(h);
  ScrollToCaret(h, s);
}

int PreviousWordStart(const State& s, int from) {
  int i = std::clamp(from, 0, s.Length());
  while (i > 0 && IsBlank(s, i - 1))
    --i;
  while (i > 0 && !IsBlank(s, i - 1))
    --i;
  return i;
}

int NextWordStart(const State& s, int from) {
  int i = std::clamp(from, 0, s.Length());
  while (i < s.Length() && !IsBlank(s, i))
    ++i;
  while (i < s.Length() && IsBlank(s, i))
    ++i;
  return i;
}

// The run of letters (or of blanks) that the character at `at` belongs to; at the end of the
// text, the run before it.
void WordAround(const State& s, int at, int* start, int* end) {
  *start = *end = std::clamp(at, 0, s.Length());
  if (s.text.empty()) return;
  int c = std::min(*start, s.Length() - 1);
  bool blank = IsBlank(s, c);
  int b = c, e = c + 1;
  while (b > 0 && IsBlank(s, b - 1) == blank)
    --b;
  while (e < s.Length() && IsBlank(s, e) == blank)
    ++e;
  *start = b;
  *end = e;
}

void Remember(State& s, bool typing) {
  if (!(typing && s.typing_run && s.undo)) s.undo = Snapshot{s.text, s.anchor, s.caret};
  s.typing_run = typing;
}

bool ReplaceSelection(HWND h, State& s, std::string insert) {
  int start = s.SelStart(), end = s.SelEnd();
  int room = std::max(0, s.limit - (s.Length() - (end - start)));
  bool truncated = false;
  if (static_cast<int>(insert.size()) > room) {
    insert.resize(static_cast<std::size_t>(room));
    truncated = true;
  }
  auto joined = [&] { return s.text.substr(0, start) + insert + s.text.substr(end); };
  // Without ES_AUTOHSCROLL the field takes no more than it can show.
  if (!(StyleOf(h) & ES_AUTOHSCROLL)) {
    while (!insert.empty() && !FitsField(h, s, joined())) {
      insert.pop_back();
      truncated = true;
    }
  }
  bool changes = !insert.empty() || start != end;
  if (changes) {
    s.text = joined();
    s.anchor = s.caret = start + static_cast<int>(insert.size());
  }
  if (truncated) NotifyParent(h, EN_MAXTEXT);
  return changes;
}

void Changed(HWND h, State& s) {
  ScrollToCaret(h, s);
  Refresh(h);
  NotifyAccessible({AccEventKind::kTextChanged, {h, 0}});
  NotifyAccessible({AccEventKind::kCaretMoved, {h, 0}, s.caret});
  NotifyParent(h, EN_UPDATE);
  if (!Find(h)) return;
  // EN_UPDATE comes before the field shows the change and EN_CHANGE after it.
  UpdateWindow(h);
  if (Find(h)) NotifyParent(h, EN_CHANGE);
}

bool Undo(HWND h, State& s) {
  if (!s.undo) return false;
  Snapshot now{s.text, s.anchor, s.caret};
  s.text = std::move(s.undo->text);
  s.anchor = std::min(s.undo->anchor, s.Length());
  s.caret = std::min(s.undo->caret, s.Length());
  s.undo = std::move(now); // a second undo takes the change back again
  s.typing_run = false;
  s.modified = true;
  Changed(h, s);
  return true;
}

std::string ApplyCase(HWND h, std::string text) {
  DWORD style = StyleOf(h);
  if (style & ES_UPPERCASE)
    CharUpperBuffA(text.data(), static_cast<DWORD>(text.size()));
  else if (style & ES_LOWERCASE)
    CharLowerBuffA(text.data(), static_cast<DWORD>(text.size()));
  return text;
}

} // namespace win32::edit
