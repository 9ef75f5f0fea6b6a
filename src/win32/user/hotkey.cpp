// System-wide hot keys: a table of our registrations over the backend's key grabs.
#include <algorithm>

#include "win32/user/window.h"

using namespace win32;

BOOL WINAPI RegisterHotKey(HWND hwnd, int id, UINT modifiers, UINT vk) {
  if (hwnd && !OwnWindow(hwnd)) return FALSE;
  // Other modifier bits are dropped before the comparisons, so registrations that differ only in
  // them count as the same key.
  modifiers &= MOD_ALT | MOD_CONTROL | MOD_SHIFT | MOD_WIN;
  auto& keys = WS().hot_keys;
  for (const HotKey& k : keys) {
    if (k.hwnd == hwnd && k.id == id) return FALSE;
    if (k.modifiers == modifiers && k.vk == vk) return FALSE; // we hold it already
  }
  // The grab comes only after both checks pass, so a refused grab leaves the table unchanged.
  if (!GetBackend().GrabKey(modifiers, vk)) return FALSE;
  keys.push_back(HotKey{hwnd, id, modifiers, vk});
  return TRUE;
}

BOOL WINAPI UnregisterHotKey(HWND hwnd, int id) {
  auto& keys = WS().hot_keys;
  auto it = std::find_if(keys.begin(), keys.end(),
                         [&](const HotKey& k) { return k.hwnd == hwnd && k.id == id; });
  if (it == keys.end()) return FALSE;
  // The key is released by the modifiers and key stored at registration.
  GetBackend().UngrabKey(it->modifiers, it->vk);
  keys.erase(it);
  return TRUE;
}
