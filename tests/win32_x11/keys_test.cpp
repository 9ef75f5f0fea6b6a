// Keysyms to virtual-key codes and Windows-1251 characters, without a server.
#include <gtest/gtest.h>

#include <X11/keysym.h>
#include <winuser.h>

#include "win32/x11/x11_keys.h"

namespace {

using namespace win32::x11;

// Each keysym is checked against both translations. An expected 0 means no virtual key or no
// character, as for F1, which has no byte, or é, which cp1251 lacks.
TEST(X11Keys, KeysymsGiveTheirVirtualKeyAndCharacter) {
  // The table gives one row per keysym: the virtual key it should map to and the cp1251 byte it
  // should type.
  struct {
    KeySymbol keysym;
    UINT vk;
    BYTE ch;
  } cases[] = {
      {XK_a, 'A', 'a'},
      {XK_Q, 'Q', 'Q'},
      {XK_7, '7', '7'},
      {XK_F1, VK_F1, 0},
      {XK_F12, VK_F12, 0},
      {XK_Left, VK_LEFT, 0},
      {XK_Down, VK_DOWN, 0},
      {XK_Home, VK_HOME, 0},
      {XK_End, VK_END, 0},
      {XK_Prior, VK_PRIOR, 0},
      {XK_Next, VK_NEXT, 0},
      {XK_KP_Next, VK_NEXT, 0},
      {XK_space, VK_SPACE, ' '},
      {XK_Escape, VK_ESCAPE, 0x1B},
      {XK_Return, VK_RETURN, '\r'},
      {XK_KP_Enter, VK_RETURN, '\r'},
      {XK_Tab, VK_TAB, '\t'},
      {XK_BackSpace, VK_BACK, 0x08},
      {XK_Shift_R, VK_SHIFT, 0},
      {XK_Control_L, VK_CONTROL, 0},
      {XK_Alt_L, VK_MENU, 0},
      // Cyrillic letters name the Latin key they share, and type their cp1251 byte.
      {XK_Cyrillic_a, 'F', 0xE0},
      {XK_Cyrillic_YA, 'Z', 0xDF},
      {XK_Cyrillic_shorti, 'Q', 0xE9},
      {XK_Cyrillic_ze, 'P', 0xE7},
      {XK_Cyrillic_io, 0xC0, 0xB8},
      {XK_Cyrillic_HA, 0xDB, 0xD5},
      {XK_Ukrainian_I, 0, 0xB2},
      {XK_Ukrainian_ghe_with_upturn, 0, 0xB4},
      {XK_Ukrainian_GHE_WITH_UPTURN, 0, 0xA5},
      {XK_numerosign, 0, 0xB9},
      {XK_EuroSign, 0, 0x88},
      // Latin-1 that the code page has, and that it lacks.
      {XK_section, 0, 0xA7},
      {XK_eacute, 0, 0},
      {0x1000416, 0, 0xC6}, // a Unicode keysym: CYRILLIC CAPITAL LETTER ZHE
  };
  for (const auto& c : cases) {
    // Failures print the keysym in hex. Keypad Next and keypad Enter share VK_NEXT and VK_RETURN
    // with the main keys, so the mapping is many-to-one.
    EXPECT_EQ(VkFromKeysym(c.keysym), c.vk) << std::hex << c.keysym;
    EXPECT_EQ(Cp1251FromKeysym(c.keysym), c.ch) << std::hex << c.keysym;
  }
}

// For each listed code, KeysymFromVk must give some keysym that VkFromKeysym maps back to the same
// code. Because the mapping is many-to-one, only the round trip is checked, not which keysym comes
// back.
TEST(X11Keys, EveryGrabbableKeyMapsBackToItsCode) {
  // VK_NUMPAD0 + 5 is the keypad 5 key.
  UINT vks[] = {'A',     'Z',       '0',       '9',           VK_F1,  VK_F10,
                VK_F12,  VK_SPACE,  VK_RETURN, VK_ESCAPE,     VK_TAB, VK_LEFT,
                VK_UP,   VK_RIGHT,  VK_DOWN,   VK_HOME,       VK_END, VK_PRIOR,
                VK_NEXT, VK_INSERT, VK_DELETE, VK_NUMPAD0 + 5};
  for (UINT vk : vks) {
    KeySymbol ks = KeysymFromVk(vk);
    EXPECT_NE(ks, 0u) << vk;
    EXPECT_EQ(VkFromKeysym(ks), vk) << vk;
  }
  // Code 0 names no key and gets keysym 0.
  EXPECT_EQ(KeysymFromVk(0), 0u);
}

} // namespace
