// The list box and the user: mouse selection, keys, type-ahead and the scroll bar.
#include <algorithm>
#include <windowsx.h>

#include "win32/kernel/ansi_case.h"
#include "win32/user/control_helpers.h"
#include "win32/user/listbox_state.h"

namespace win32::listbox {

namespace {

// Takes the focus first, then the capture, and starts tracking. A double click sends LBN_DBLCLK
// only when it lands on an item, only after the selection, and only with LBS_NOTIFY.
void MouseDown(HWND h, LPARAM lparam, bool double_click) {
  if (GetFocus() != h) SetFocus(h);
  // Focus messages may have run the application's code; look the record up again.
  State* s = Find(h);
  if (!s) return;
  SetCapture(h);
  s->tracking = true;
  int index = ItemAt(h, *s, GET_Y_LPARAM(lparam));
  if (index >= 0) Select(h, *s, index, true);
  // The record is looked up again because Select's LBN_SELCHANGE can run parent code that destroys
  // the list.
  if (double_click && index >= 0 && (s = Find(h)) && Notifies(h)) NotifyParent(h, LBN_DBLCLK);
}

// While the button is held the selection follows the mouse, scrolling past either edge.
void MouseDrag(HWND h, State& s, LPARAM lparam) {
  if (!s.tracking || s.Count() == 0) return;
  RECT c;
  GetClientRect(h, &c);
  int y = GET_Y_LPARAM(lparam);
  int index;
  // Above the client it picks the item just above the top, and below it picks the one just past
  // the last whole row. Each move outside therefore scrolls one row through Select's
  // EnsureVisible.
  if (y < c.top)
    index = s.top - 1;
  else if (y >= c.bottom)
    index = s.top + VisibleRows(h, s);
  else
    index = s.top + y / std::max(1, s.item_height);
  Select(h, s, std::clamp(index, 0, s.Count() - 1), true);
}

void MouseUp(HWND h, State& s) {
  if (!s.tracking) return;
  s.tracking = false;
  ReleaseCapture();
}

bool KeyDown(HWND h, State& s, WPARAM vk) {
  // An empty list still claims the arrow keys, so they are not passed on.
  if (s.Count() == 0) return vk == VK_UP || vk == VK_DOWN || vk == VK_LEFT || vk == VK_RIGHT;
  // A page is one row less than the rows shown, with a minimum of 1, so one row stays in view
  // after the jump.
  int page = std::max(1, VisibleRows(h, s) - 1);
  int from = s.selected >= 0 ? s.selected : s.caret;
  bool none = s.selected < 0;
  int to;
  switch (vk) {
  case VK_LEFT: // one column: left and right move like up and down
  case VK_UP:
    // With nothing selected, the first arrow press selects the caret's item instead of moving from
    // it.
    to = none ? from : from - 1;
    break;
  case VK_RIGHT:
  case VK_DOWN:
    to = none ? from : from + 1;
    break;
  case VK_PRIOR:
    to = from - page;
    break;
  case VK_NEXT:
    to = from + page;
    break;
  case VK_HOME:
    to = 0;
    break;
  case VK_END:
    to = s.Count() - 1;
    break;
  default:
    return false;
  }
  Select(h, s, std::clamp(to, 0, s.Count() - 1), true);
  return true;
}

// A typed character chooses the next item that starts with it.
void TypeAhead(HWND h, State& s, BYTE ch) {
  if (ch < ' ' || s.Count() == 0) return;
  BYTE key = FoldAnsiCase(ch);
  for (int n = 1; n <= s.Count(); ++n) {
    // The search starts after the selected item and wraps around. With nothing selected (-1) it
    // starts at item 0. Example: 5 items with item 3 selected are checked in the order 4, 0, 1, 2,
    // 3.
    int i = (s.selected + n + s.Count()) % s.Count();
    const std::string& t = s.items[static_cast<std::size_t>(i)].text;
    if (!t.empty() && FoldAnsiCase(static_cast<BYTE>(t[0])) == key) {
      Select(h, s, i, true);
      return;
    }
  }
}

void Scroll(HWND h, State& s, WPARAM wparam) {
  int rows = VisibleRows(h, s);
  switch (LOWORD(wparam)) {
  case SB_LINEUP:
    SetTop(h, s, s.top - 1);
    break;
  case SB_LINEDOWN:
    SetTop(h, s, s.top + 1);
    break;
  case SB_PAGEUP:
    SetTop(h, s, s.top - rows);
    break;
  case SB_PAGEDOWN:
    SetTop(h, s, s.top + rows);
    break;
  case SB_THUMBTRACK:
  case SB_THUMBPOSITION:
    // The thumb position comes from the high word, so it is limited to 16 bits.
    SetTop(h, s, HIWORD(wparam));
    break;
  case SB_TOP:
    SetTop(h, s, 0);
    break;
  case SB_BOTTOM:
    // SetTop clamps this to the last full page.
    SetTop(h, s, s.Count());
    break;
  default:
    break;
  }
}

} // namespace

// Returns a result for each message it handles and nullopt otherwise. WM_KEYDOWN with a key
// KeyDown does not claim falls through to nullopt.
std::optional<LRESULT> HandleInput(HWND h, State& s, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
  case WM_LBUTTONDOWN:
    MouseDown(h, lparam, false);
    return 0;
  case WM_LBUTTONDBLCLK:
    MouseDown(h, lparam, true);
    return 0;
  case WM_MOUSEMOVE:
    MouseDrag(h, s, lparam);
    return 0;
  case WM_LBUTTONUP:
    MouseUp(h, s);
    return 0;
  case WM_CAPTURECHANGED:
    // Losing the capture to another window ends tracking without calling ReleaseCapture.
    if (reinterpret_cast<HWND>(lparam) != h) s.tracking = false;
    return 0;
  case WM_KEYDOWN:
    if (KeyDown(h, s, wparam)) return 0;
    break;
  case WM_CHAR:
    TypeAhead(h, s, static_cast<BYTE>(wparam));
    return 0;
  case WM_VSCROLL:
    Scroll(h, s, wparam);
    return 0;
  case WM_MOUSEWHEEL:
    // One wheel notch of 120 scrolls three rows, and a positive delta scrolls up. Integer division
    // makes any delta under 120 scroll nothing.
    SetTop(h, s, s.top - static_cast<SHORT>(HIWORD(wparam)) / 120 * 3);
    return 0;
  default:
    break;
  }
  return std::nullopt;
}

} // namespace win32::listbox
