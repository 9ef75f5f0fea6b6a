// SendInput itself, as the tables use it: keys with and without Shift reach the focus as
// key messages and characters, and a call with a wrong size takes nothing.
#include "conformance/conformance.h"
#include "conformance/sequence.h"

namespace conformance {
namespace {

using Input = DesktopTest;

TEST_F(Input, KeysReachTheFocusWithTheirCharacters) {
  HWND top = ShownTop();
  Watch(top, "top");
  Log().clear();
  Tap('A');
  TapWith(VK_SHIFT, 'B');
  Tap('7');
  Tap(VK_RETURN);
  Pump();
  EXPECT_TRUE(Matches({{"top", WM_KEYDOWN, kW, 'A'},
                       {"top", WM_CHAR, kW, 'a'},
                       {"top", WM_KEYUP, kW, 'A'},
                       {"top", WM_KEYDOWN, kW, VK_SHIFT},
                       {"top", WM_KEYDOWN, kW, 'B'},
                       {"top", WM_CHAR, kW, 'B'},
                       {"top", WM_KEYUP, kW, 'B'},
                       {"top", WM_KEYUP, kW, VK_SHIFT},
                       {"top", WM_KEYDOWN, kW, '7'},
                       {"top", WM_CHAR, kW, '7'},
                       {"top", WM_KEYUP, kW, '7'},
                       {"top", WM_KEYDOWN, kW, VK_RETURN},
                       {"top", WM_CHAR, kW, '\r'},
                       {"top", WM_KEYUP, kW, VK_RETURN}}));
  // The key state follows: Shift is up again, and a key's lParam says down or up.
  EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0);
  for (const Received& r : Log()) {
    if (r.msg == WM_KEYDOWN) EXPECT_EQ(r.lparam & 0xC000FFFF, LPARAM{1}) << r.wparam;
    if (r.msg == WM_KEYUP) EXPECT_EQ(r.lparam & 0xC000FFFF, LPARAM{0xC0000001}) << r.wparam;
  }
}

TEST_F(Input, AWrongSizeTakesNothing) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = 'A';
  SetLastError(0);
  EXPECT_EQ(SendInput(1, &in, sizeof(INPUT) - 1), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

} // namespace
} // namespace conformance
