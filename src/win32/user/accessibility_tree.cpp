// The tree a reader walks: top-level windows, their child windows in window order, and the
// parts that are no windows; where each node lies on the screen.
#include <algorithm>

#include "win32/user/accessibility_parts.h"
#include "win32/user/listbox_state.h"

namespace win32 {

namespace {

std::vector<Window*> ChildWindows(const Window* w) {
  std::vector<Window*> out;
  for (Window* c : w->children)
    if (c->alive && !c->foreign) out.push_back(c);
  return out;
}

bool HasBar(const Window* w, int bar) {
  RECT r = ScrollBarRect(w, bar);
  return r.right > r.left && r.bottom > r.top;
}

RECT Scaled(RECT r) {
  int k = HasBackend() ? GetBackend().ScreenScale() : 1;
  return RECT{r.left * k, r.top * k, r.right * k, r.bottom * k};
}

RECT Offset(RECT r, POINT by) {
  return RECT{r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y};
}

} // namespace

int WindowlessCount(const std::optional<AccessibleInfo>& info) {
  return info ? static_cast<int>(info->children.size()) : 0;
}

int ListItemCount(HWND hwnd) {
  listbox::State* s = listbox::Find(hwnd);
  return s ? s->Count() : 0;
}

int FirstItemChild(HWND hwnd) {
  Window* w = OwnWindow(hwnd);
  if (!w) return 0;
  return WindowlessCount(HookInfoOf(hwnd)) + static_cast<int>(ChildWindows(w).size());
}

bool AccAlive(const AccNode& n) {
  Window* w = OwnWindow(n.hwnd);
  if (!w) return false;
  if (n.part == 0) return true;
  if (n.part == AccNode::kVerticalBar) return HasBar(w, SB_VERT);
  if (n.part == AccNode::kHorizontalBar) return HasBar(w, SB_HORZ);
  int windowless = WindowlessCount(HookInfoOf(n.hwnd));
  return n.part <= windowless + ListItemCount(n.hwnd);
}

std::vector<HWND> AccTopLevels() {
  std::vector<HWND> out;
  for (Window* t : WS().top_levels)
    if (t->alive && !t->foreign) out.push_back(t->handle);
  std::sort(out.begin(), out.end(), [](HWND a, HWND b) {
    return reinterpret_cast<std::uintptr_t>(a) < reinterpret_cast<std::uintptr_t>(b);
  });
  return out;
}

std::optional<AccNode> AccParentOf(const AccNode& n) {
  Window* w = OwnWindow(n.hwnd);
  if (!w) return std::nullopt;
  if (n.part != 0) return AccNode{n.hwnd, 0};
  if (!w->parent) return std::nullopt;
  return AccNode{w->parent->handle, 0};
}

std::vector<AccNode> AccChildrenOf(const AccNode& n) {
  std::vector<AccNode> out;
  Window* w = OwnWindow(n.hwnd);
  if (!w || n.part != 0) return out;
  int windowless = WindowlessCount(HookInfoOf(n.hwnd));
  for (int i = 1; i <= windowless; ++i)
    out.push_back({n.hwnd, i});
  for (Window* c : ChildWindows(w))
    out.push_back({c->handle, 0});
  int items = ListItemCount(n.hwnd);
  for (int i = 1; i <= items; ++i)
    out.push_back({n.hwnd, windowless + i});
  if (HasBar(w, SB_VERT)) out.push_back({n.hwnd, AccNode::kVerticalBar});
  if (HasBar(w, SB_HORZ)) out.push_back({n.hwnd, AccNode::kHorizontalBar});
  return out;
}

int AccIndexInParent(const AccNode& n) {
  auto parent = AccParentOf(n);
  if (!parent) {
    auto tops = AccTopLevels();
    auto it = std::find(tops.begin(), tops.end(), n.hwnd);
    return it == tops.end() ? -1 : static_cast<int>(it - tops.begin());
  }
  auto kids = AccChildrenOf(*parent);
  auto it = std::find(kids.begin(), kids.end(), n);
  return it == kids.end() ? -1 : static_cast<int>(it - kids.begin());
}

RECT AccBoundsOf(const AccNode& n) {
  Window* w = OwnWindow(n.hwnd);
  if (!w || !AccAlive(n)) return RECT{};
  if (n.part == 0) return Scaled(ScreenRectOf(w));
  if (n.part == AccNode::kVerticalBar || n.part == AccNode::kHorizontalBar) {
    RECT bar = ScrollBarRect(w, n.part == AccNode::kVerticalBar ? SB_VERT : SB_HORZ);
    RECT win = ScreenRectOf(w);
    return Scaled(Offset(bar, POINT{win.left, win.top}));
  }
  auto info = HookInfoOf(n.hwnd);
  int windowless = WindowlessCount(info);
  POINT origin = ClientOriginOf(w);
  if (n.part <= windowless) return Scaled(Offset(info->children[n.part - 1].rect, origin));
  listbox::State* s = listbox::Find(n.hwnd);
  if (!s) return RECT{};
  return Scaled(Offset(listbox::ItemRect(n.hwnd, *s, n.part - windowless - 1), origin));
}

} // namespace win32
