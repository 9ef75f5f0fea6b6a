// What a reader can do: click what a mouse clicks, choose a list's item as the arrow keys do,
// put the focus on a control, set an EDIT's text.
#include <windowsx.h>

#include "win32/core/cp1251.h"
#include "win32/user/accessibility_parts.h"
#include "win32/user/edit_state.h"
#include "win32/user/listbox_state.h"

namespace win32 {

namespace {

// The roles that answer the single "click" action; AccActionsOf and AccDoAction test the same set.
bool Clickable(AccRole role) {
  return role == AccRole::kPushButton || role == AccRole::kCheckBox ||
         role == AccRole::kRadioButton || role == AccRole::kListItem;
}

// The middle of a node in its window's client coordinates.
POINT ClientMiddle(const AccNode& n) {
  Window* w = OwnWindow(n.hwnd);
  RECT r;
  if (n.part == 0) {
    r = ClientRectOf(w);
  } else {
    int windowless = WindowlessCount(HookInfoOf(n.hwnd));
    listbox::State* s = listbox::Find(n.hwnd);
    // Parts past the hook's windowless children are list items: with 2 windowless children, part 4
    // is item 1. The item is scrolled into view first so its rect lies inside the client area.
    int index = n.part - windowless - 1;
    listbox::EnsureVisible(n.hwnd, *s, index);
    r = listbox::ItemRect(n.hwnd, *s, index);
  }
  // A rect of (10,20)-(110,40) gives (60,30).
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

} // namespace

std::vector<std::string> AccActionsOf(const AccNode& n) {
  if (Clickable(AccRoleOf(n))) return {"click"};
  return {};
}

bool AccDoAction(const AccNode& n, int index) {
  // Only index 0 exists, since AccActionsOf offers one action; a window hidden or disabled, itself
  // or through an ancestor, refuses.
  if (index != 0 || !Clickable(AccRoleOf(n))) return false;
  Window* w = OwnWindow(n.hwnd);
  if (!IsVisibleChain(w) || !IsEnabledChain(w)) return false;
  POINT p = ClientMiddle(n);
  // MAKELPARAM puts x in the low word and y in the high word, as mouse messages carry them.
  LPARAM at = MAKELPARAM(p.x, p.y);
  PostMessageA(n.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
  // The button-up carries no MK_LBUTTON because the button has been released.
  PostMessageA(n.hwnd, WM_LBUTTONUP, 0, at);
  return true;
}

bool AccSelectChild(const AccNode& list, int index) {
  if (list.part != 0 || AccRoleOf(list) != AccRole::kList) return false;
  listbox::State* s = listbox::Find(list.hwnd);
  // A list's node children put its items after the other children; subtracting FirstItemChild
  // turns a child index into an item index.
  int item = index - FirstItemChild(list.hwnd);
  if (!s || !s->Valid(item) || !IsEnabledChain(OwnWindow(list.hwnd))) return false;
  listbox::Select(list.hwnd, *s, item, true);
  return true;
}

std::optional<int> AccSelectedChild(const AccNode& list) {
  listbox::State* s = list.part == 0 ? listbox::Find(list.hwnd) : nullptr;
  if (!s || s->selected < 0) return std::nullopt;
  // The inverse of AccSelectChild's mapping; -1 (no choice) gives nothing.
  return FirstItemChild(list.hwnd) + s->selected;
}

int AccCaretOf(const AccNode& n) {
  edit::State* s = n.part == 0 ? edit::Find(n.hwnd) : nullptr;
  // -1 for a part or for a window with no EDIT state.
  return s ? s->caret : -1;
}

bool AccSetText(const AccNode& n, const std::string& utf8) {
  edit::State* s = n.part == 0 ? edit::Find(n.hwnd) : nullptr;
  if (!s || edit::ReadOnly(n.hwnd)) return false;
  // The EDIT holds Windows-1251 text, so the reader's UTF-8 is converted; sending WM_SETTEXT lets
  // the control's own handling update its state.
  std::string text = Utf8ToCp1251(utf8);
  SendMessageA(n.hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  return true;
}

bool AccFocus(const AccNode& n) {
  Window* w = OwnWindow(n.hwnd);
  if (!w || !(AccStatesOf(n) & kAccFocusable)) return false;
  if (n.part > 0) {
    int windowless = WindowlessCount(HookInfoOf(n.hwnd));
    // A list item takes the focus by being selected in its list and then focusing the list window;
    // the child index is built so AccSelectChild's subtraction gives the item back.
    AccSelectChild({n.hwnd, 0}, FirstItemChild(n.hwnd) + n.part - windowless - 1);
  }
  // SetFocus returns the previous focus, which is null when nothing had it, so success is also
  // read from GetFocus.
  return SetFocus(n.hwnd) != nullptr || GetFocus() == n.hwnd;
}

} // namespace win32
