// SendInput: keyboard and mouse input made by the program, handed to the backend as the
// user's own would come. The character a key types follows a US keyboard, as the desktop
// for tests has no layout of its own.
#include <winbase.h>

#include "win32/user/window.h"

namespace win32 {
namespace {

using Kind = BackendEvent::Kind;

// The modifiers as the keys before this one in the same call leave them.
struct HeldKeys {
  // shift and control mean held down, while caps means Caps Lock is toggled on.
  bool shift, control, caps;
};

HeldKeys HeldNow() {
  const BYTE* s = WS().key_state;
  // In the key-state table the high bit 0x80 means down and the low bit 0x01 means toggled.
  return {(s[VK_SHIFT] & 0x80) != 0, (s[VK_CONTROL] & 0x80) != 0, (s[VK_CAPITAL] & 0x01) != 0};
}

// Left and right variants set the same flag. Caps flips on each press, and releases leave it
// alone.
void Note(HeldKeys* held, WORD vk, bool down) {
  if (vk == VK_SHIFT || vk == VK_LSHIFT || vk == VK_RSHIFT) held->shift = down;
  if (vk == VK_CONTROL || vk == VK_LCONTROL || vk == VK_RCONTROL) held->control = down;
  if (vk == VK_CAPITAL && down) held->caps = !held->caps;
}

// With control, a letter gives its control code: Ctrl+C gives 3. Shift and caps cancel each other,
// so either alone gives uppercase and both give lowercase. Control with any other key types
// nothing. Digits type only unshifted, and shifted digits and punctuation type nothing.
BYTE TypedBy(WORD vk, const HeldKeys& held) {
  if (vk >= 'A' && vk <= 'Z') {
    if (held.control) return static_cast<BYTE>(vk - 'A' + 1);
    return static_cast<BYTE>(held.shift != held.caps ? vk : vk - 'A' + 'a');
  }
  if (held.control) return 0;
  if (vk >= '0' && vk <= '9' && !held.shift) return static_cast<BYTE>(vk);
  switch (vk) {
  case VK_SPACE:
    return ' ';
  case VK_RETURN:
    return '\r';
  case VK_BACK:
    return '\b';
  case VK_TAB:
    return '\t';
  case VK_ESCAPE:
    return 0x1B;
  default:
    return 0;
  }
}

bool QueueKey(const KEYBDINPUT& k, HeldKeys* held) {
  // Unicode and scancode input and virtual keys outside 1..0xFE are refused, which ends the batch.
  if (k.dwFlags & (KEYEVENTF_UNICODE | KEYEVENTF_SCANCODE) || k.wVk == 0 || k.wVk > 0xFE)
    return false;
  BackendEvent e;
  e.kind = Kind::kKey;
  e.vk = k.wVk;
  e.down = !(k.dwFlags & KEYEVENTF_KEYUP);
  // The held state is updated before the character is worked out, so a Caps Lock press counts for
  // itself. Releases carry no character.
  Note(held, k.wVk, e.down);
  e.ch = e.down ? TypedBy(k.wVk, *held) : 0;
  return GetBackend().InjectInput(e);
}

// Example: an absolute dx of 32768 on a screen 1920 wide gives x 960. Without MOUSEEVENTF_MOVE the
// point stays at the last cursor.
POINT Target(const MOUSEINPUT& m, POINT* cursor) {
  if (m.dwFlags & MOUSEEVENTF_MOVE) {
    if (m.dwFlags & MOUSEEVENTF_ABSOLUTE) {
      // 0..65535 spans the screen.
      SIZE s = GetBackend().ScreenSize();
      *cursor = {static_cast<LONG>(static_cast<long long>(m.dx) * s.cx / 65536),
                 static_cast<LONG>(static_cast<long long>(m.dy) * s.cy / 65536)};
    } else {
      *cursor = {cursor->x + m.dx, cursor->y + m.dy};
    }
  }
  return *cursor;
}

bool QueueMouse(const MOUSEINPUT& m, POINT* cursor) {
  static constexpr struct {
    DWORD flag;
    int button;
    bool down;
  } kButtons[] = {{MOUSEEVENTF_LEFTDOWN, 0, true},   {MOUSEEVENTF_LEFTUP, 0, false},
                  {MOUSEEVENTF_RIGHTDOWN, 1, true},  {MOUSEEVENTF_RIGHTUP, 1, false},
                  {MOUSEEVENTF_MIDDLEDOWN, 2, true}, {MOUSEEVENTF_MIDDLEUP, 2, false}};
  // Wheel input is refused and ends the batch.
  if (m.dwFlags & MOUSEEVENTF_WHEEL) return false;
  BackendEvent e;
  e.point = Target(m, cursor);
  // The move is injected before any button, so a press in the same input lands at the new point.
  // Buttons follow in table order.
  if ((m.dwFlags & MOUSEEVENTF_MOVE) && !GetBackend().InjectInput(e)) return false;
  for (const auto& b : kButtons) {
    if (!(m.dwFlags & b.flag)) continue;
    e.kind = Kind::kMouseButton;
    e.button = b.button;
    e.down = b.down;
    if (!GetBackend().InjectInput(e)) return false;
  }
  return true;
}

} // namespace
} // namespace win32

// Returns how many inputs were accepted, stopping at the first refused one. held and cursor are
// local copies carried from input to input, so each input sees the earlier ones without WS() being
// changed here.
UINT WINAPI SendInput(UINT cInputs, LPINPUT pInputs, int cbSize) {
  using namespace win32;
  if (cbSize != static_cast<int>(sizeof(INPUT)) || (cInputs && !pInputs)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (!HasBackend()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return 0;
  }
  HeldKeys held = HeldNow();
  POINT cursor = WS().cursor;
  UINT queued = 0;
  for (; queued < cInputs; ++queued) {
    const INPUT& in = pInputs[queued];
    bool ok = in.type == INPUT_KEYBOARD ? QueueKey(in.ki, &held)
              : in.type == INPUT_MOUSE  ? QueueMouse(in.mi, &cursor)
                                        : false;
    if (!ok) break;
  }
  if (queued < cInputs) SetLastError(ERROR_ACCESS_DENIED);
  return queued;
}
