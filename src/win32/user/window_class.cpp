// Window classes: a name, a window procedure and the defaults windows of the class share.
#include <algorithm>
#include <cctype>
#include <cstring>

#include <winbase.h>

#include "win32/user/system_classes.h"
#include "win32/user/window.h"

namespace win32 {

namespace {

// Lower-cases byte by byte through unsigned char, so class names match whatever their case; the
// result is the key under which WS().classes stores a class.
std::string Lower(LPCSTR name) {
  std::string s(name);
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// A window or any window inside it is of the class.
bool UsesClass(const Window* w, const WindowClass* cls) {
  // Walks the whole subtree depth first; UnregisterClassA calls it on each top-level window, so a
  // class used only by a nested child still counts as in use.
  if (w->cls == cls) return true;
  return std::any_of(w->children.begin(), w->children.end(),
                     [cls](const Window* c) { return UsesClass(c, cls); });
}

ATOM Register(WindowClass wc) {
  EnsureSystemClasses(); // an application class never shadows a standard one
  auto& classes = WS().classes;
  std::string key = Lower(wc.name.c_str());
  // An empty name or a missing procedure fails without setting an error code.
  if (wc.name.empty() || !wc.proc) return 0;
  if (classes.count(key)) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  // Atoms come from a counter that only grows here; UnregisterClassA erases the class but leaves
  // the counter, so a name registered again gets a new atom.
  wc.atom = WS().next_atom++;
  auto owned = std::make_unique<WindowClass>(std::move(wc));
  ATOM atom = owned->atom;
  classes[key] = std::move(owned);
  return atom;
}

} // namespace

WindowClass* FindClass(LPCSTR name) {
  if (!name) return nullptr;
  EnsureSystemClasses();
  // An integer-resource name is an atom, and the map is keyed by name, so every class is searched
  // in turn for a matching atom.
  if (IS_INTRESOURCE(name)) {
    ATOM atom = static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name));
    for (auto& [key, cls] : WS().classes)
      if (cls->atom == atom) return cls.get();
    return nullptr;
  }
  auto it = WS().classes.find(Lower(name));
  return it == WS().classes.end() ? nullptr : it->second.get();
}

} // namespace win32

using namespace win32;

ATOM WINAPI RegisterClassA(const WNDCLASSA* wc) {
  // A class must be registered under a real name: an atom in lpszClassName is refused.
  if (!wc || !wc->lpszClassName || IS_INTRESOURCE(wc->lpszClassName)) return 0;
  WindowClass c;
  c.name = wc->lpszClassName;
  c.style = wc->style;
  c.proc = wc->lpfnWndProc;
  // Negative extra sizes are clamped to zero; wnd_extra later sizes each new window's extra bytes.
  c.cls_extra = std::max(0, wc->cbClsExtra);
  c.wnd_extra = std::max(0, wc->cbWndExtra);
  c.instance = wc->hInstance;
  c.icon = wc->hIcon;
  c.cursor = wc->hCursor;
  c.background = wc->hbrBackground;
  return Register(std::move(c));
}

ATOM WINAPI RegisterClassExA(const WNDCLASSEXA* wc) {
  if (!wc || wc->cbSize != sizeof(WNDCLASSEXA)) return 0;
  // Repacked field by field in WNDCLASSA order; the small icon has no place there and is dropped,
  // and the menu name is passed on but RegisterClassA does not keep it.
  WNDCLASSA plain{wc->style,        wc->lpfnWndProc,  wc->cbClsExtra, wc->cbWndExtra,
                  wc->hInstance,    wc->hIcon,        wc->hCursor,    wc->hbrBackground,
                  wc->lpszMenuName, wc->lpszClassName};
  return RegisterClassA(&plain);
}

BOOL WINAPI UnregisterClassA(LPCSTR name, HINSTANCE) {
  WindowClass* cls = FindClass(name);
  if (!cls) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  // The instance argument is not consulted; any window of the class, top-level or nested, blocks
  // the removal.
  for (Window* top : WS().top_levels)
    if (UsesClass(top, cls)) {
      SetLastError(ERROR_CLASS_HAS_WINDOWS);
      return FALSE;
    }
  // Erased by the class's stored name rather than by `name`, since `name` may be an atom.
  WS().classes.erase(Lower(cls->name.c_str()));
  return TRUE;
}

// A null instance asks for the standard classes only; an application's own class is found
// under the instance that registered it.
BOOL WINAPI GetClassInfoA(HINSTANCE instance, LPCSTR name, WNDCLASSA* wc) {
  WindowClass* cls = FindClass(name);
  if (!cls || !wc || !(cls->system || (instance && cls->instance == instance))) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  *wc = WNDCLASSA{cls->style, cls->proc,   cls->cls_extra,  cls->wnd_extra, cls->instance,
                  cls->icon,  cls->cursor, cls->background, nullptr,        cls->name.c_str()};
  // lpszClassName points into the registered class's own string, so it is valid only while that
  // class stays registered.
  return TRUE;
}

int WINAPI GetClassNameA(HWND hwnd, LPSTR buffer, int size) {
  Window* w = FromHandle(hwnd);
  if (!w || !buffer || size <= 0) return 0;
  std::string name;
  if (w->foreign) {
    auto info = GetBackend().DescribeForeign(w->foreign);
    if (!info) return 0;
    name = info->class_name;
  } else if (w == WS().Desktop()) {
    name = "#32769";
  } else {
    name = w->cls->name;
  }
  // Truncates to leave room for the terminator: with size 5 and a 6-character name, n is 4, four
  // bytes are copied, buffer[4] is 0 and 4 is returned.
  int n = std::min<int>(static_cast<int>(name.size()), size - 1);
  std::memcpy(buffer, name.data(), n);
  buffer[n] = 0;
  return n;
}

DWORD WINAPI GetClassLongA(HWND hwnd, int index) {
  // OwnWindow excludes foreign windows and the desktop, so both read as 0, as does any index not
  // listed below.
  Window* w = OwnWindow(hwnd);
  if (!w) return 0;
  switch (index) {
  case GCL_STYLE:
    return w->cls->style;
  case GCW_ATOM:
    return w->cls->atom;
  case GCL_HBRBACKGROUND:
    return static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(w->cls->background));
  default:
    return 0;
  }
}
