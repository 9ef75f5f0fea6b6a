// Walking the window tree: parents, owners, siblings in Z order, and other programs' windows.
#include <strings.h>

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "win32/user/window.h"

using namespace win32;

HWND WINAPI GetDesktopWindow() {
  return WS().Desktop()->handle;
}

BOOL WINAPI IsChild(HWND parent, HWND hwnd) {
  Window* w = OwnWindow(hwnd);
  for (Window* p = w ? w->parent : nullptr; p; p = p->parent)
    if (p->handle == parent) return TRUE;
  return FALSE;
}

HWND WINAPI GetParent(HWND hwnd) {
  Window* w = OwnWindow(hwnd);
  if (!w) return nullptr;
  if (w->style & WS_CHILD) return w->parent ? w->parent->handle : GetDesktopWindow();
  if ((w->style & WS_POPUP) && w->owner) return w->owner->handle;
  return nullptr;
}

namespace {

std::vector<HWND> OurTopLevels() {
  std::vector<HWND> ours;
  for (Window* w : WS().top_levels)
    ours.push_back(w->handle);
  return ours;
}

// Top-level windows in Z order: ours first, then those of other programs.
std::vector<HWND> TopLevelHandles() {
  std::vector<HWND> all = OurTopLevels();
  for (ForeignId id : GetBackend().ForeignWindows())
    all.push_back(WS().ForeignHandle(id));
  return all;
}

// Which of ours there are, in an order that raising one does not change.
std::vector<HWND> OurTopLevelSet() {
  std::vector<HWND> ours = OurTopLevels();
  std::sort(ours.begin(), ours.end());
  return ours;
}

// The top-level Z order as a walk saw it when it began. A walk begins with GW_HWNDFIRST or
// GW_HWNDLAST on a top-level window (or GW_CHILD on the desktop), and its GW_HWNDNEXT and
// GW_HWNDPREV steps answer from this copy: a window the walk brings forward does not send
// it back over windows it has passed, and a step costs no read of the display (one trip to
// the X server per window). The copy is current until the next walk begins or a top-level
// window of ours is made or destroyed; a window it does not hold gets a fresh read.
class TopLevelSnapshot {
public:
  const std::vector<HWND>& Take() {
    order_ = TopLevelHandles();
    ours_ = OurTopLevelSet();
    position_.clear();
    for (size_t i = 0; i < order_.size(); ++i)
      position_[order_[i]] = i;
    taken_ = true;
    return order_;
  }

  // Where hwnd stands in the current copy; false when there is none or it lacks hwnd.
  bool Find(HWND hwnd, size_t* at) {
    if (!taken_) return false;
    if (ours_ != OurTopLevelSet()) {
      taken_ = false;
      return false;
    }
    auto it = position_.find(hwnd);
    if (it == position_.end()) return false;
    *at = it->second;
    return true;
  }

  const std::vector<HWND>& order() const { return order_; }

private:
  std::vector<HWND> order_;
  std::unordered_map<HWND, size_t> position_;
  std::vector<HWND> ours_; // when that set changes, the copy is out of date
  bool taken_ = false;
};

TopLevelSnapshot& Snapshot() {
  static TopLevelSnapshot snapshot;
  return snapshot;
}

// GW_HWNDFIRST, GW_HWNDLAST, GW_HWNDNEXT or GW_HWNDPREV within one Z order, from the window
// at `at` (order.size() when the order lacks it).
HWND Step(const std::vector<HWND>& order, size_t at, UINT cmd) {
  if (order.empty()) return nullptr;
  switch (cmd) {
  case GW_HWNDFIRST:
    return order.front();
  case GW_HWNDLAST:
    return order.back();
  case GW_HWNDNEXT:
    return at + 1 < order.size() ? order[at + 1] : nullptr;
  case GW_HWNDPREV:
    return at > 0 && at < order.size() ? order[at - 1] : nullptr;
  default:
    return nullptr;
  }
}

size_t PositionIn(const std::vector<HWND>& order, HWND hwnd) {
  return std::find(order.begin(), order.end(), hwnd) - order.begin();
}

HWND StepAmongTopLevels(HWND hwnd, UINT cmd) {
  TopLevelSnapshot& snapshot = Snapshot();
  if (cmd == GW_HWNDFIRST || cmd == GW_HWNDLAST) return Step(snapshot.Take(), 0, cmd);
  size_t at = 0;
  if (snapshot.Find(hwnd, &at)) return Step(snapshot.order(), at, cmd);
  std::vector<HWND> fresh = TopLevelHandles();
  return Step(fresh, PositionIn(fresh, hwnd), cmd);
}

HWND StepAmongChildren(Window* w, UINT cmd) {
  std::vector<HWND> siblings;
  for (Window* c : w->parent->children)
    siblings.push_back(c->handle);
  return Step(siblings, PositionIn(siblings, w->handle), cmd);
}

} // namespace

HWND WINAPI GetWindow(HWND hwnd, UINT cmd) {
  Window* w = FromHandle(hwnd);
  if (!w) return nullptr;
  if (w == WS().Desktop()) {
    if (cmd != GW_CHILD) return nullptr;
    return StepAmongTopLevels(hwnd, GW_HWNDFIRST);
  }
  if (cmd == GW_OWNER) {
    if (w->foreign) {
      auto info = GetBackend().DescribeForeign(w->foreign);
      return info && info->owner ? WS().ForeignHandle(info->owner) : nullptr;
    }
    return w->owner ? w->owner->handle : nullptr;
  }
  if (cmd == GW_CHILD) {
    if (w->foreign || w->children.empty()) return nullptr;
    return w->children.front()->handle;
  }
  return w->parent ? StepAmongChildren(w, cmd) : StepAmongTopLevels(hwnd, cmd);
}

HWND WINAPI GetTopWindow(HWND hwnd) {
  return GetWindow(hwnd ? hwnd : GetDesktopWindow(), GW_CHILD);
}

HWND WINAPI GetDlgItem(HWND dialog, int id) {
  Window* w = OwnWindow(dialog);
  if (!w) return nullptr;
  for (Window* c : w->children)
    if (c->id == id) return c->handle;
  return nullptr;
}

int WINAPI GetDlgCtrlID(HWND hwnd) {
  Window* w = OwnWindow(hwnd);
  return w ? static_cast<int>(w->id) : 0;
}

BOOL WINAPI EnumWindows(WNDENUMPROC proc, LPARAM param) {
  for (HWND h : TopLevelHandles())
    if (!proc(h, param)) return FALSE;
  return TRUE;
}

namespace {
bool EnumDescendants(Window* w, WNDENUMPROC proc, LPARAM param) {
  std::vector<HWND> kids;
  for (Window* c : w->children)
    kids.push_back(c->handle);
  for (HWND k : kids) {
    if (!proc(k, param)) return false;
    if (Window* c = OwnWindow(k))
      if (!EnumDescendants(c, proc, param)) return false;
  }
  return true;
}
} // namespace

BOOL WINAPI EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM param) {
  Window* w = OwnWindow(parent);
  if (!w) return FALSE;
  return EnumDescendants(w, proc, param) ? TRUE : FALSE;
}

HWND WINAPI FindWindowA(LPCSTR class_name, LPCSTR window_name) {
  char buf[256];
  for (HWND h : TopLevelHandles()) {
    if (class_name) {
      GetClassNameA(h, buf, sizeof buf);
      if (strcasecmp(buf, class_name) != 0) continue;
    }
    if (window_name) {
      GetWindowTextA(h, buf, sizeof buf);
      if (std::string(buf) != window_name) continue;
    }
    return h;
  }
  return nullptr;
}
