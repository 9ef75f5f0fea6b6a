// What controls say about themselves, handed to our window system's accessibility model.
#include "vcl/accessible.h"

#include "vcl/win_control.h"
#include "win32/user/accessibility.h"

namespace {

// Both arLabel and any unmatched role, arDefault included, become kLabel. This matters for
// children, whose role is converted as it stands.
win32::AccRole RoleOf(TAccessibleRole Role) {
  switch (Role) {
  case arFrame:
    return win32::AccRole::kFrame;
  case arDialog:
    return win32::AccRole::kDialog;
  case arText:
    return win32::AccRole::kText;
  case arImage:
    return win32::AccRole::kImage;
  case arPanel:
    return win32::AccRole::kPanel;
  default:
    return win32::AccRole::kLabel;
  }
}

// Assigns only what the control set, so an unset role, name or text stays unassigned. A related
// control without a window is left out, since it has no handle to point at.
win32::AccessibleInfo Convert(const TAccessibleInfo& Info) {
  win32::AccessibleInfo out;
  if (Info.Role != arDefault) out.role = RoleOf(Info.Role);
  if (Info.HasName) out.name = Info.Name;
  if (Info.HasText) out.text = Info.Text;
  if (Info.LabelledBy && Info.LabelledBy->HandleAllocated())
    out.labelled_by = Info.LabelledBy->Handle();
  if (Info.DescribedBy && Info.DescribedBy->HandleAllocated())
    out.described_by = Info.DescribedBy->Handle();
  for (const TAccessibleChild& c : Info.Children)
    out.children.push_back({RoleOf(c.Role), c.Name, c.Text,
                            RECT{c.Bounds.Left, c.Bounds.Top, c.Bounds.Right, c.Bounds.Bottom}});
  for (const TAccessibleLink& l : Info.Links)
    out.links.push_back({l.Start, l.End, l.Uri});
  return out;
}

} // namespace

void ExposeAccessible(TWinControl* Control) {
  // The hook asks the control afresh on each query. It holds the raw pointer, so
  // WithdrawAccessible has to clear it before the control goes.
  win32::SetAccessibleHook(Control->Handle(), [Control](HWND) {
    TAccessibleInfo info;
    Control->GetAccessibleInfo(info);
    return Convert(info);
  });
}

void WithdrawAccessible(TWinControl* Control) {
  // An empty hook replaces the control's one. Without a handle there is no window to detach from.
  if (Control->HandleAllocated()) win32::SetAccessibleHook(Control->Handle(), {});
}

void AccessibleTextChanged(TControl* Control) {
  // When nothing listens, no event is built at all.
  if (!win32::AccListening()) return;
  if (auto* w = dynamic_cast<TWinControl*>(Control)) {
    // Child id 0 stands for the window itself.
    if (w->HandleAllocated())
      win32::NotifyAccessible({win32::AccEventKind::kTextChanged, {w->Handle(), 0}});
    return;
  }
  // A windowless control is named by its 1-based index among the parent's children. For example,
  // the third child (i = 2) sends child id 3.
  TWinControl* parent = Control->Parent();
  if (!parent || !parent->HandleAllocated()) return;
  TAccessibleInfo info;
  parent->GetAccessibleInfo(info);
  for (std::size_t i = 0; i < info.Children.size(); ++i)
    if (info.Children[i].Source == Control)
      win32::NotifyAccessible(
          {win32::AccEventKind::kNameChanged, {parent->Handle(), static_cast<int>(i) + 1}});
}
