// Keys between X11 and Win32: keysyms to virtual-key codes and back, and the character a
// keysym types, as a Windows-1251 byte.
#pragma once

#include <windef.h>

namespace win32::x11 {

using KeySymbol = unsigned long; // an X KeySym, without pulling Xlib into every includer

// The virtual-key code of a key whose keysym is given, 0 for none. Cyrillic letters give
// the Latin letter of the same key, as on a Russian keyboard.
UINT VkFromKeysym(KeySymbol keysym);
// The keysym to grab for a virtual-key code, 0 for none.
KeySymbol KeysymFromVk(UINT vk);
// The Unicode character a keysym types, 0 for none.
char32_t UnicodeFromKeysym(KeySymbol keysym);
// The Windows-1251 byte a keysym types, 0 for none or for a character the code page lacks.
BYTE Cp1251FromKeysym(KeySymbol keysym);

} // namespace win32::x11
