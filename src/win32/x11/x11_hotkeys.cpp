// System-wide hot keys: passive key grabs on the root window.
#include <X11/keysym.h>
#include <winuser.h>

#include "win32/x11/x11_backend.h"
#include "win32/x11/x11_errors.h"
#include "win32/x11/x11_keys.h"

namespace win32::x11 {

namespace {

unsigned MaskOf(UINT modifiers) {
  unsigned m = 0;
  if (modifiers & MOD_SHIFT) m |= ShiftMask;
  if (modifiers & MOD_CONTROL) m |= ControlMask;
  if (modifiers & MOD_ALT) m |= Mod1Mask;
  if (modifiers & MOD_WIN) m |= Mod4Mask;
  return m;
}

} // namespace

unsigned X11Backend::NumLockMask() {
  unsigned mask = 0;
  KeyCode num_lock = XKeysymToKeycode(dpy_, XK_Num_Lock);
  XModifierKeymap* map = XGetModifierMapping(dpy_);
  if (map && num_lock) {
    for (int m = 0; m < 8; ++m)
      for (int k = 0; k < map->max_keypermod; ++k)
        if (map->modifiermap[m * map->max_keypermod + k] == num_lock) mask = 1u << m;
  }
  if (map) XFreeModifiermap(map);
  return mask ? mask : Mod2Mask;
}

// The grab is made for every state of Caps Lock and Num Lock, else the key would not fire
// while either is on. Another client holding any of these states fails the whole grab.
bool X11Backend::ChangeGrab(UINT modifiers, UINT vk, bool grab) {
  KeySymbol keysym = KeysymFromVk(vk);
  KeyCode code = keysym ? XKeysymToKeycode(dpy_, keysym) : 0;
  if (!code) return false;
  unsigned base = MaskOf(modifiers), num = NumLockMask();
  const unsigned variants[] = {0, LockMask, num, LockMask | num};
  if (!grab) {
    for (unsigned v : variants)
      XUngrabKey(dpy_, code, base | v, root_);
    XFlush(dpy_);
    return true;
  }
  ErrorTrap trap(dpy_);
  for (unsigned v : variants)
    XGrabKey(dpy_, code, base | v, root_, False, GrabModeAsync, GrabModeAsync);
  if (!trap.Failed()) return true;
  for (unsigned v : variants)
    XUngrabKey(dpy_, code, base | v, root_);
  return false;
}

bool X11Backend::GrabKey(UINT modifiers, UINT vk) {
  return ChangeGrab(modifiers, vk, true);
}

void X11Backend::UngrabKey(UINT modifiers, UINT vk) {
  ChangeGrab(modifiers, vk, false);
}

} // namespace win32::x11
