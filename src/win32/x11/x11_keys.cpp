/*
 * Translates between X keysyms and Win32 virtual-key codes, and from a keysym to the character it
 * types. VkFromKeysym folds letter case and Cyrillic letters onto the key they sit on before it
 * searches kNamedKeys. KeysymFromVk walks the same table, so the first entry for a code decides
 * which keysym is grabbed. Cp1251FromKeysym narrows the result of UnicodeFromKeysym to one
 * Windows-1251 byte.
 */
#include "win32/x11/x11_keys.h"

#include <X11/keysym.h>
#include <winuser.h>

#include <iterator>

#include "win32/core/cp1251.h"

namespace win32::x11 {

namespace {

// Punctuation keys of the US layout.
constexpr UINT kVkOem1 = 0xBA, kVkOemPlus = 0xBB, kVkOemComma = 0xBC, kVkOemMinus = 0xBD,
               kVkOemPeriod = 0xBE, kVkOem2 = 0xBF, kVkOem3 = 0xC0, kVkOem4 = 0xDB, kVkOem5 = 0xDC,
               kVkOem6 = 0xDD, kVkOem7 = 0xDE;

// One keysym and the virtual-key code it maps to; several keysyms may share a code, as keypad and
// main-block keys do.
struct KeyPair {
  KeySymbol keysym;
  UINT vk;
};

// The first entry for a code is the keysym a grab of that code uses.
constexpr KeyPair kNamedKeys[] = {
    {XK_BackSpace, VK_BACK},
    {XK_Tab, VK_TAB},
    {XK_ISO_Left_Tab, VK_TAB},
    {XK_Return, VK_RETURN},
    {XK_KP_Enter, VK_RETURN},
    {XK_Escape, VK_ESCAPE},
    {XK_space, VK_SPACE},
    {XK_KP_Space, VK_SPACE},
    {XK_Prior, VK_PRIOR},
    {XK_KP_Prior, VK_PRIOR},
    {XK_Next, VK_NEXT},
    {XK_KP_Next, VK_NEXT},
    {XK_End, VK_END},
    {XK_KP_End, VK_END},
    {XK_Home, VK_HOME},
    {XK_KP_Home, VK_HOME},
    {XK_Left, VK_LEFT},
    {XK_KP_Left, VK_LEFT},
    {XK_Up, VK_UP},
    {XK_KP_Up, VK_UP},
    {XK_Right, VK_RIGHT},
    {XK_KP_Right, VK_RIGHT},
    {XK_Down, VK_DOWN},
    {XK_KP_Down, VK_DOWN},
    {XK_Insert, VK_INSERT},
    {XK_KP_Insert, VK_INSERT},
    {XK_Delete, VK_DELETE},
    {XK_KP_Delete, VK_DELETE},
    {XK_Shift_L, VK_SHIFT},
    {XK_Shift_R, VK_SHIFT},
    {XK_Control_L, VK_CONTROL},
    {XK_Control_R, VK_CONTROL},
    {XK_Alt_L, VK_MENU},
    {XK_Alt_R, VK_MENU},
    {XK_Meta_L, VK_MENU},
    {XK_Meta_R, VK_MENU},
    {XK_Caps_Lock, VK_CAPITAL},
    {XK_Num_Lock, VK_NUMLOCK},
    {XK_Scroll_Lock, VK_SCROLL},
    {XK_Pause, VK_PAUSE},
    {XK_Print, VK_SNAPSHOT},
    {XK_Super_L, VK_LWIN},
    {XK_Super_R, VK_RWIN},
    {XK_Menu, VK_APPS},
    {XK_KP_Multiply, VK_MULTIPLY},
    {XK_KP_Add, VK_ADD},
    {XK_KP_Subtract, VK_SUBTRACT},
    {XK_KP_Decimal, VK_DECIMAL},
    {XK_KP_Divide, VK_DIVIDE},
    {XK_semicolon, kVkOem1},
    {XK_colon, kVkOem1},
    {XK_equal, kVkOemPlus},
    {XK_plus, kVkOemPlus},
    {XK_comma, kVkOemComma},
    {XK_less, kVkOemComma},
    {XK_minus, kVkOemMinus},
    {XK_underscore, kVkOemMinus},
    {XK_period, kVkOemPeriod},
    {XK_greater, kVkOemPeriod},
    {XK_slash, kVkOem2},
    {XK_question, kVkOem2},
    {XK_grave, kVkOem3},
    {XK_asciitilde, kVkOem3},
    {XK_bracketleft, kVkOem4},
    {XK_braceleft, kVkOem4},
    {XK_backslash, kVkOem5},
    {XK_bar, kVkOem5},
    {XK_bracketright, kVkOem6},
    {XK_braceright, kVkOem6},
    {XK_apostrophe, kVkOem7},
    {XK_quotedbl, kVkOem7},
};

// Cyrillic keysyms 0x6C0..0x6DF (small letters; the capitals lie 0x20 higher) in the order
// of their codes, and the key each sits on in the Russian layout.
constexpr char16_t kCyrillicLetters[32] = {
    u'ю', u'а', u'б', u'ц', u'д', u'е', u'ф', u'г', u'х', u'и', u'й', u'к', u'л', u'м', u'н', u'о',
    u'п', u'я', u'р', u'с', u'т', u'у', u'ж', u'в', u'ь', u'ы', u'з', u'ш', u'э', u'щ', u'ч', u'ъ'};
// Parallel to kCyrillicLetters by index: XK_Cyrillic_a, 0x6C1, is index 1, the letter а, which
// sits on the F key.
constexpr UINT kCyrillicKeys[32] = {
    kVkOemPeriod, 'F', kVkOemComma, 'W', 'L', 'T', 'A',     'U', kVkOem4, 'B',    'Q',
    'R',          'K', 'V',         'Y', 'J', 'G', 'Z',     'H', 'C',     'N',    'E',
    kVkOem1,      'D', 'M',         'S', 'P', 'I', kVkOem7, 'O', 'X',     kVkOem6};

// 0x6A1..0x6AF small letters of the other Cyrillic alphabets; 0x6B1..0x6BF are their capitals.
constexpr char16_t kCyrillicExtra[15] = {u'ђ', u'ѓ', u'ё', u'є', u'ѕ', u'і', u'ї', u'ј',
                                         u'љ', u'њ', u'ћ', u'ќ', u'ґ', u'ў', u'џ'};

// Small and capital letters fold onto one index because the capitals lie 0x20 higher:
// XK_Cyrillic_A, 0x6E1, gives 0x21 & 0x1F = 1, the same F key as the small letter. This holds only
// for keysyms the caller has checked lie in XK_Cyrillic_yu..XK_Cyrillic_HARDSIGN.
UINT CyrillicVk(KeySymbol ks) {
  return kCyrillicKeys[(ks - XK_Cyrillic_yu) & 0x1F];
}

} // namespace

UINT VkFromKeysym(KeySymbol ks) {
  // Both cases of a Latin letter give the capital's code: XK_b and XK_B both give 'B'.
  if (ks >= XK_a && ks <= XK_z) return static_cast<UINT>('A' + (ks - XK_a));
  if (ks >= XK_A && ks <= XK_Z) return static_cast<UINT>('A' + (ks - XK_A));
  if (ks >= XK_0 && ks <= XK_9) return static_cast<UINT>('0' + (ks - XK_0));
  if (ks >= XK_F1 && ks <= XK_F12) return VK_F1 + static_cast<UINT>(ks - XK_F1);
  if (ks >= XK_KP_0 && ks <= XK_KP_9) return VK_NUMPAD0 + static_cast<UINT>(ks - XK_KP_0);
  if (ks >= XK_Cyrillic_yu && ks <= XK_Cyrillic_HARDSIGN) return CyrillicVk(ks);
  // Ё lies outside the 0x6C0 block; on the Russian layout it sits on the grave-accent key.
  if (ks == XK_Cyrillic_io || ks == XK_Cyrillic_IO) return kVkOem3;
  for (const KeyPair& k : kNamedKeys)
    if (k.keysym == ks) return k.vk;
  return 0;
}

KeySymbol KeysymFromVk(UINT vk) {
  // A letter code goes back as the small keysym, so a grab of 'A' uses XK_a.
  if (vk >= 'A' && vk <= 'Z') return XK_a + (vk - 'A');
  if (vk >= '0' && vk <= '9') return XK_0 + (vk - '0');
  if (vk >= VK_F1 && vk <= VK_F12) return XK_F1 + (vk - VK_F1);
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return XK_KP_0 + (vk - VK_NUMPAD0);
  // The first entry for a code wins, so VK_RETURN grabs XK_Return and never XK_KP_Enter; a code
  // that neither the ranges nor the table cover gives 0.
  for (const KeyPair& k : kNamedKeys)
    if (k.vk == vk) return k.keysym;
  return 0;
}

char32_t UnicodeFromKeysym(KeySymbol ks) {
  // Printable ASCII and Latin-1 keysyms equal their Unicode code points; a keysym of 0x01000000
  // plus a code point carries that code point in its low 24 bits.
  if ((ks >= 0x20 && ks <= 0x7E) || (ks >= 0xA0 && ks <= 0xFF)) return static_cast<char32_t>(ks);
  if ((ks & 0xFF000000) == 0x01000000) return static_cast<char32_t>(ks & 0x00FFFFFF);
  if (ks >= XK_Cyrillic_yu && ks <= XK_Cyrillic_HARDSIGN) {
    char32_t small = kCyrillicLetters[(ks - XK_Cyrillic_yu) & 0x1F];
    // In Unicode the Russian capitals lie 0x20 below the small letters, the reverse of the
    // keysyms: а U+0430 becomes А U+0410.
    return ks >= XK_Cyrillic_YU ? small - 0x20 : small;
  }
  if (ks >= XK_Serbian_dje && ks <= XK_Cyrillic_dzhe) return kCyrillicExtra[ks - XK_Serbian_dje];
  if (ks >= XK_Serbian_DJE && ks <= XK_Cyrillic_DZHE) {
    char32_t small = kCyrillicExtra[ks - XK_Serbian_DJE];
    // These capitals, U+0400..U+040F, lie 0x50 below their small letters, so ё U+0451 gives Ё
    // U+0401; ґ lies outside that block and is mapped by hand.
    return small == u'ґ' ? U'Ґ' : small - 0x50;
  }
  if (ks == XK_numerosign) return U'№';
  if (ks == XK_EuroSign) return U'€';
  if (ks >= XK_KP_0 && ks <= XK_KP_9) return U'0' + static_cast<char32_t>(ks - XK_KP_0);
  // Control keys give their ASCII control codes, so Return and keypad Enter both give 0x0D; keypad
  // operators give the character printed on the key.
  switch (ks) {
  case XK_BackSpace:
    return 0x08;
  case XK_Tab:
  case XK_ISO_Left_Tab:
    return 0x09;
  case XK_Return:
  case XK_KP_Enter:
    return 0x0D;
  case XK_Escape:
    return 0x1B;
  case XK_KP_Space:
    return U' ';
  case XK_KP_Multiply:
    return U'*';
  case XK_KP_Add:
    return U'+';
  case XK_KP_Subtract:
    return U'-';
  case XK_KP_Decimal:
    return U'.';
  case XK_KP_Divide:
    return U'/';
  default:
    return 0;
  }
}

BYTE Cp1251FromKeysym(KeySymbol ks) {
  char32_t cp = UnicodeFromKeysym(ks);
  if (cp == 0) return 0;
  unsigned char b = UnicodeToCp1251(cp);
  // When UnicodeToCp1251 returns '?' for any character other than '?' itself, the result is
  // treated as having no byte, and the function returns 0.
  return (b == '?' && cp != U'?') ? 0 : b;
}

} // namespace win32::x11
