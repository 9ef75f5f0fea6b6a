// Roles and states: what the classic system's accessibility layer says of each standard
// control, worked out from its class, style and record.
#include "win32/user/accessibility_parts.h"
#include "win32/user/button.h"
#include "win32/user/edit_state.h"
#include "win32/user/listbox_state.h"
#include "win32/user/message_box.h"
#include "win32/user/static.h"

namespace win32 {

namespace {

AccRole ButtonRole(DWORD style) {
  switch (style & BS_TYPEMASK) {
  case BS_CHECKBOX:
  case BS_AUTOCHECKBOX:
  case BS_3STATE:
  case BS_AUTO3STATE:
    return AccRole::kCheckBox;
  case BS_RADIOBUTTON:
  case BS_AUTORADIOBUTTON:
    return AccRole::kRadioButton;
  case BS_GROUPBOX:
    return AccRole::kPanel;
  default:
    return AccRole::kPushButton;
  }
}

AccRole StaticRole(DWORD style) {
  switch (style & SS_TYPEMASK) {
  case SS_LEFT:
  case SS_CENTER:
  case SS_RIGHT:
  case SS_SIMPLE:
  case SS_LEFTNOWORDWRAP:
    return AccRole::kLabel;
  case SS_ICON:
  case SS_BITMAP:
    return AccRole::kImage;
  default:
    return AccRole::kSeparator;
  }
}

AccRole TopLevelRole(const Window* w) {
  if (w->owner || (w->ex_style & WS_EX_DLGMODALFRAME) || (w->style & DS_MODALFRAME))
    return AccRole::kDialog;
  return AccRole::kFrame;
}

std::uint32_t ShownAndEnabled(const Window* w) {
  std::uint32_t s = 0;
  if (w->style & WS_VISIBLE) s |= kAccVisible;
  if (IsVisibleChain(w)) s |= kAccShowing;
  if (IsEnabledChain(w)) s |= kAccEnabled | kAccSensitive;
  return s;
}

std::uint32_t CheckStates(HWND h) {
  switch (SendMessageA(h, BM_GETCHECK, 0, 0)) {
  case BST_CHECKED:
    return kAccCheckable | kAccChecked;
  case BST_INDETERMINATE:
    return kAccCheckable | kAccIndeterminate;
  default:
    return kAccCheckable;
  }
}

std::uint32_t WindowStates(const Window* w) {
  HWND h = w->handle;
  AccRole role = WindowRole(w, HookInfoOf(h));
  std::uint32_t s = ShownAndEnabled(w);
  if (IsControlRole(role)) s |= kAccFocusable;
  if (WS().focus == h) s |= kAccFocused;
  if (!w->parent && WS().active == h) s |= kAccActive;
  if (role == AccRole::kCheckBox || role == AccRole::kRadioButton) s |= CheckStates(h);
  if (role == AccRole::kPushButton && (w->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON &&
      KindOfWindow(w) == ControlKind::kButton)
    s |= kAccDefault;
  if (KindOfWindow(w) == ControlKind::kEdit) {
    s |= kAccSingleLine;
    if (!(w->style & ES_READONLY)) s |= kAccEditable;
  }
  if (role == AccRole::kAlert ||
      (role == AccRole::kDialog && w->owner && (w->owner->style & WS_DISABLED)))
    s |= kAccModal;
  return s;
}

std::uint32_t ListItemStates(const Window* list, int index) {
  std::uint32_t s = ShownAndEnabled(list) | kAccSelectable | kAccFocusable;
  if (listbox::State* st = listbox::Find(list->handle)) {
    if (st->selected == index) s |= kAccSelected;
    if (st->caret == index && WS().focus == list->handle) s |= kAccFocused;
    bool in_view = index >= st->top && index < st->top + listbox::VisibleRows(list->handle, *st);
    if (!in_view) s &= ~(kAccShowing | kAccVisible);
  }
  return s;
}

} // namespace

bool IsControlRole(AccRole role) {
  switch (role) {
  case AccRole::kPushButton:
  case AccRole::kCheckBox:
  case AccRole::kRadioButton:
  case AccRole::kText:
  case AccRole::kPasswordText:
  case AccRole::kList:
    return true;
  default:
    return false;
  }
}

ControlKind KindOfWindow(const Window* w) {
  HWND h = w->handle;
  if (IsButton(h)) return ControlKind::kButton;
  if (IsStatic(h)) return ControlKind::kStatic;
  if (listbox::Find(h)) return ControlKind::kListBox;
  if (edit::Find(h)) return ControlKind::kEdit;
  if (w->cls && w->cls->name == kMessageBoxClass) return ControlKind::kMessageBox;
  return ControlKind::kOther;
}

AccRole WindowRole(const Window* w, const std::optional<AccessibleInfo>& info) {
  if (info && info->role) return *info->role;
  switch (KindOfWindow(w)) {
  case ControlKind::kButton:
    return ButtonRole(w->style);
  case ControlKind::kStatic:
    return StaticRole(w->style);
  case ControlKind::kListBox:
    return AccRole::kList;
  case ControlKind::kEdit:
    return (w->style & ES_PASSWORD) ? AccRole::kPasswordText : AccRole::kText;
  case ControlKind::kMessageBox:
    return AccRole::kAlert;
  case ControlKind::kOther:
    break;
  }
  return w->parent ? AccRole::kPanel : TopLevelRole(w);
}

AccRole AccRoleOf(const AccNode& n) {
  Window* w = OwnWindow(n.hwnd);
  if (!w || !AccAlive(n)) return AccRole::kUnknown;
  if (n.part == AccNode::kVerticalBar || n.part == AccNode::kHorizontalBar)
    return AccRole::kScrollBar;
  auto info = HookInfoOf(n.hwnd);
  if (n.part == 0) return WindowRole(w, info);
  int windowless = WindowlessCount(info);
  if (n.part <= windowless) return info->children[n.part - 1].role;
  return AccRole::kListItem;
}

std::uint32_t AccStatesOf(const AccNode& n) {
  Window* w = OwnWindow(n.hwnd);
  if (!w || !AccAlive(n)) return 0;
  if (n.part == 0) return WindowStates(w);
  if (n.part < 0)
    return ShownAndEnabled(w) | (n.part == AccNode::kVerticalBar ? kAccVertical : kAccHorizontal);
  int windowless = WindowlessCount(HookInfoOf(n.hwnd));
  if (n.part <= windowless) return ShownAndEnabled(w);
  return ListItemStates(w, n.part - windowless - 1);
}

} // namespace win32
