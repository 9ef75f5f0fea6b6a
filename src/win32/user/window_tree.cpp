// Walking the window tree: parents, owners, siblings in Z order, and other programs' windows.
#include <strings.h>

#include <algorithm>
#include <string>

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

// Top-level windows in Z order: ours first, then those of other programs.
std::vector<HWND> TopLevelHandles() {
  std::vector<HWND> all;
  for (Window* w : WS().top_levels)
    all.push_back(w->handle);
  for (ForeignId id : GetBackend().ForeignWindows())
    all.push_back(WS().ForeignHandle(id));
  return all;
}

std::vector<HWND> Siblings(Window* w) {
  if (!w->parent) return TopLevelHandles();
  std::vector<HWND> all;
  for (Window* c : w->parent->children)
    all.push_back(c->handle);
  return all;
}

} // namespace

HWND WINAPI GetWindow(HWND hwnd, UINT cmd) {
  Window* w = FromHandle(hwnd);
  if (!w) return nullptr;
  if (w == WS().Desktop()) {
    if (cmd != GW_CHILD) return nullptr;
    auto all = TopLevelHandles();
    return all.empty() ? nullptr : all.front();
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
  std::vector<HWND> sib = Siblings(w);
  auto it = std::find(sib.begin(), sib.end(), hwnd);
  switch (cmd) {
  case GW_HWNDFIRST:
    return sib.empty() ? nullptr : sib.front();
  case GW_HWNDLAST:
    return sib.empty() ? nullptr : sib.back();
  case GW_HWNDNEXT:
    return (it == sib.end() || it + 1 == sib.end()) ? nullptr : *(it + 1);
  case GW_HWNDPREV:
    return (it == sib.end() || it == sib.begin()) ? nullptr : *(it - 1);
  default:
    return nullptr;
  }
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
