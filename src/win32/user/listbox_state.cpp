// The list box's record and what changes it: the items, the choice and the first row shown.
#include <algorithm>
#include <cstring>
#include <windowsx.h>

#include "win32/user/accessibility.h"
#include "win32/user/control_helpers.h"
#include "win32/user/listbox_state.h"

namespace win32::listbox {

namespace {

int MaxTop(HWND h, const State& s) {
  // The highest top that still fills the client, or 0 when every item fits. Example: 20 items with
  // 7 rows shown gives 13.
  return std::max(0, s.Count() - VisibleRows(h, s));
}

// Keeps the selection and the caret on the same items after an insertion or removal.
void Shift(int& index, int at, int by) {
  // An index at or after the changed position moves with its item; indexes before it stay put.
  if (index >= at) index += by;
}

LRESULT Insert(HWND h, State& s, int at, LPCSTR text) {
  // A negative position appends; a position equal to Count also appends.
  if (at < 0) at = s.Count();
  if (at > s.Count()) return LB_ERR;
  s.items.insert(s.items.begin() + at, Item{text ? text : "", 0});
  Shift(s.selected, at, 1);
  // The first item put into an empty list leaves the caret at 0, which is that item.
  if (s.Count() > 1) Shift(s.caret, at, 1);
  UpdateScrollBar(h, s);
  Refresh(h, s);
  return at;
}

LRESULT Add(HWND h, State& s, LPCSTR text) {
  int at = s.Count();
  // A sorted list inserts after every item that compares equal ignoring case, so equal texts keep
  // the order they were added in.
  if (StyleOf(h) & LBS_SORT) {
    std::string t = text ? text : "";
    auto it = std::upper_bound(
        s.items.begin(), s.items.end(), t,
        [](const std::string& v, const Item& item) { return CompareAnsiNoCase(v, item.text) < 0; });
    at = static_cast<int>(it - s.items.begin());
  }
  return Insert(h, s, at, text);
}

LRESULT Delete(HWND h, State& s, int index) {
  if (!s.Valid(index)) return LB_ERR;
  s.items.erase(s.items.begin() + index);
  // Removing the selected item clears the selection; removing an item before it moves the
  // selection up by one.
  if (s.selected == index)
    s.selected = -1;
  else if (s.selected > index)
    --s.selected;
  // The caret moves up when an item above it is removed or when it has fallen past the end.
  // Example: with 5 items, removing item 4 while the caret is on 4 leaves 4 items and the caret on
  // 3.
  if (s.caret > index || s.caret >= s.Count()) s.caret = std::max(0, s.caret - 1);
  Relayout(h, s);
  // The result is the number of items left.
  return s.Count();
}

void Reset(HWND h, State& s) {
  s.items.clear();
  s.selected = -1;
  s.caret = 0;
  s.top = 0;
  UpdateScrollBar(h, s);
  Refresh(h, s);
}

// Searches the items after `start`, going round once; `exact` compares whole texts.
LRESULT FindString(const State& s, int start, LPCSTR text, bool exact) {
  if (!text || s.Count() == 0) return LB_ERR;
  std::string want = text;
  // A start outside -1..Count-1 searches from item 0.
  if (start < -1 || start >= s.Count()) start = -1;
  for (int n = 1; n <= s.Count(); ++n) {
    // Example: with start 2 of 4 items, items 3, 0, 1 and 2 are tried.
    int i = (start + n) % s.Count();
    const std::string& t = s.items[static_cast<std::size_t>(i)].text;
    // Compares the item's first characters, as many as the search text has, unless exact. An item
    // shorter than the text matches only when it is equal to it.
    std::string head = exact ? t : t.substr(0, want.size());
    if (CompareAnsiNoCase(head, want) == 0) return i;
  }
  return LB_ERR;
}

LRESULT GetText(const State& s, int index, LPSTR buffer) {
  if (!s.Valid(index)) return LB_ERR;
  const std::string& t = s.items[static_cast<std::size_t>(index)].text;
  if (buffer) {
    std::memcpy(buffer, t.c_str(), t.size() + 1);
  }
  // Returns the length without the terminator. A buffer, when given, receives the terminator too.
  return static_cast<LRESULT>(t.size());
}

LRESULT SetItemHeight(HWND h, State& s, LPARAM lparam) {
  // Only the low word of lparam is read, and only heights from 1 to 255 are taken.
  int height = LOWORD(lparam);
  if (height <= 0 || height > 255) return LB_ERR;
  s.item_height = height;
  Relayout(h, s);
  return LB_OKAY;
}

LRESULT ItemFromPoint(HWND h, const State& s, LPARAM lparam) {
  // An empty list answers item 0 with the high word 1, meaning outside.
  if (s.Count() == 0) return MAKELONG(0, 1);
  int y = GET_Y_LPARAM(lparam);
  // A negative y counts as the first row shown, and its outside flag is still set. The item is
  // capped at the last one.
  int index = s.top + std::max(0, y) / std::max(1, s.item_height);
  RECT c;
  GetClientRect(h, &c);
  bool outside = y < 0 || y >= c.bottom || index >= s.Count();
  return MAKELONG(std::min(index, s.Count() - 1), outside ? 1 : 0);
}

} // namespace

void UpdateScrollBar(HWND h, const State& s) {
  // Does nothing for a list made without WS_VSCROLL or while drawing is off.
  if (!s.has_vscroll || !s.redraw) return;
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  // With LBS_DISABLENOSCROLL the bar stays shown but disabled when every item fits.
  if (StyleOf(h) & LBS_DISABLENOSCROLL) si.fMask |= SIF_DISABLENOSCROLL;
  si.nMin = 0;
  si.nMax = std::max(0, s.Count() - 1);
  // A page of the visible row count against nMax = Count-1 lets the thumb reach MaxTop exactly.
  si.nPage = static_cast<UINT>(VisibleRows(h, s));
  si.nPos = s.top;
  SetScrollInfo(h, SB_VERT, &si, TRUE);
}

void SetTop(HWND h, State& s, int top) {
  top = std::clamp(top, 0, MaxTop(h, s));
  // An unchanged top neither redraws nor touches the bar.
  if (top == s.top) return;
  s.top = top;
  UpdateScrollBar(h, s);
  Refresh(h, s);
}

void Relayout(HWND h, State& s) {
  s.top = std::clamp(s.top, 0, MaxTop(h, s));
  UpdateScrollBar(h, s);
  Refresh(h, s);
}

void EnsureVisible(HWND h, State& s, int index) {
  if (!s.Valid(index)) return;
  int rows = VisibleRows(h, s);
  // Scrolls as little as it can: an item above the view becomes the top row, and one below becomes
  // the bottom row. Example: top 0, 5 rows, item 8 sets the top to 4.
  if (index < s.top)
    SetTop(h, s, index);
  else if (index >= s.top + rows)
    SetTop(h, s, index - rows + 1);
}

void Select(HWND h, State& s, int index, bool by_user) {
  if (!s.Valid(index)) index = -1;
  if (index >= 0) {
    // The caret moves and the view scrolls before the selection is compared, so choosing the same
    // item again still brings it into view. An index of -1 leaves the caret where it is.
    if (s.caret != index) Refresh(h, s);
    s.caret = index;
    EnsureVisible(h, s, index);
  }
  if (index == s.selected) return;
  s.selected = index;
  Refresh(h, s);
  // Every change of selection is reported for accessibility. The parent hears of it only when the
  // user made it and the list has LBS_NOTIFY.
  NotifyAccessible({AccEventKind::kSelected, {h, 0}, index});
  if (by_user && Notifies(h)) NotifyParent(h, LBN_SELCHANGE);
}

std::optional<LRESULT> HandleList(HWND h, State& s, UINT msg, WPARAM wparam, LPARAM lparam) {
  // wparam is read as a signed index so that -1 arrives as -1.
  int index = static_cast<int>(static_cast<INT_PTR>(wparam));
  auto text = reinterpret_cast<LPCSTR>(lparam);
  switch (msg) {
  case LB_ADDSTRING:
    return Add(h, s, text);
  case LB_INSERTSTRING:
    return Insert(h, s, index, text);
  case LB_DELETESTRING:
    return Delete(h, s, index);
  case LB_RESETCONTENT:
    Reset(h, s);
    return LB_OKAY;
  case LB_GETCOUNT:
    return s.Count();
  case LB_GETTEXT:
    return GetText(s, index, reinterpret_cast<LPSTR>(lparam));
  case LB_GETTEXTLEN:
    return GetText(s, index, nullptr);
  case LB_GETITEMDATA:
    return s.Valid(index) ? s.items[static_cast<std::size_t>(index)].data : LB_ERR;
  case LB_SETITEMDATA:
    if (!s.Valid(index)) return LB_ERR;
    s.items[static_cast<std::size_t>(index)].data = lparam;
    return LB_OKAY;
  case LB_SETCURSEL:
    // Choosing from the program is not news to the program: no LBN_SELCHANGE. An index
    // past the items is an error and leaves the choice as it was; -1 clears it.
    if (index != -1 && !s.Valid(index)) return LB_ERR;
    Select(h, s, index, false);
    // Clearing the choice with -1 returns LB_ERR, and a valid index returns itself.
    return s.Valid(index) ? index : LB_ERR;
  case LB_GETCURSEL:
    return s.selected;
  case LB_GETSEL:
    return s.Valid(index) ? (index == s.selected ? 1 : 0) : LB_ERR;
  case LB_GETTOPINDEX:
    return s.top;
  case LB_SETTOPINDEX:
    if (!s.Valid(index)) return LB_ERR;
    SetTop(h, s, index);
    return LB_OKAY;
  case LB_SETCARETINDEX:
    if (!s.Valid(index)) return LB_ERR;
    // Moves only the caret and its focus rectangle; the selection stays.
    s.caret = index;
    EnsureVisible(h, s, index);
    Refresh(h, s);
    return LB_OKAY;
  case LB_GETCARETINDEX:
    return s.caret;
  case LB_SETITEMHEIGHT:
    return SetItemHeight(h, s, lparam);
  case LB_GETITEMHEIGHT:
    return s.item_height;
  case LB_GETITEMRECT:
    if (!s.Valid(index) || !lparam) return LB_ERR;
    *reinterpret_cast<RECT*>(lparam) = ItemRect(h, s, index);
    return LB_OKAY;
  case LB_ITEMFROMPOINT:
    return ItemFromPoint(h, s, lparam);
  case LB_FINDSTRING:
    return FindString(s, index, text, false);
  case LB_FINDSTRINGEXACT:
    return FindString(s, index, text, true);
  case LB_SELECTSTRING: {
    LRESULT found = FindString(s, index, text, false);
    // The found item is chosen as a program choice, so the parent gets no LBN_SELCHANGE.
    if (found != LB_ERR) Select(h, s, static_cast<int>(found), false);
    return found;
  }
  default:
    return std::nullopt;
  }
}

} // namespace win32::listbox
