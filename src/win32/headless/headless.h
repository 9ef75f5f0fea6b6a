// The test-facing side of the in-memory desktop: install it, drive its clock and input,
// read back pixels and look at what the program did to "other programs".
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "win32/headless/headless_backend.h"

namespace headless {

// Installs the headless desktop, or gives the installed one a clean state: every window of
// ours destroyed, queue, input, hot keys, foreign windows, clipboard and box log emptied, and
// the clock set to `start_ms`. Message boxes are answered with IDOK from then on.
void Install(int width = 1024, int height = 768, DWORD start_ms = 1000);
// The installed in-memory backend itself (not a window: the desktop window is GetDesktopWindow).
HeadlessBackend& Instance();

// The clock behind GetTickCount; it moves only when told or when a wait reaches its deadline.
DWORD Now();
void SetTime(DWORD ms);
void AdvanceTime(DWORD ms);

// Waits with nothing queued may sleep for real up to `ms` for a descriptor the program watches
// (another thread's PostMessage, a pipe) before they fail; 0, the default after Install, fails
// them at once. Waits with a deadline never sleep: the clock jumps.
void AllowRealWait(DWORD ms);

// Input, in screen coordinates. Buttons: 0 left, 1 right, 2 middle.
void MouseMove(POINT p);
void MouseDown(POINT p, int button = 0);
void MouseUp(POINT p, int button = 0);
void Click(POINT p, int button = 0);
// `ch` is the cp1251 byte the key types (0 for none).
void KeyDown(UINT vk, BYTE ch = 0);
void KeyUp(UINT vk);
void PressKey(UINT vk, BYTE ch = 0);
// Holds a modifier (VK_SHIFT, VK_CONTROL, VK_MENU) around a key press.
void PressKeyWith(UINT modifier_vk, UINT vk, BYTE ch = 0);
// A key combination pressed while another program has the focus: it reaches us only as a
// hot key we registered.
void PressHotKeyElsewhere(UINT modifiers, UINT vk);
// Another program holds this combination: our RegisterHotKey for it fails.
void HoldKeyElsewhere(UINT modifiers, UINT vk);
// The desktop's close button on one of our top-level windows.
void RequestClose(HWND top);

// Runs the message loop until nothing is left to do (input, posted messages, paints).
// Returns true when WM_QUIT came out of the queue. Throws when the loop does not settle.
bool PumpMessages();

struct Image {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels; // 0x00RRGGBB, row after row
  uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  win32::PixelBuffer View() const {
    return win32::PixelBuffer{const_cast<uint32_t*>(pixels.data()), width, height, width};
  }
};

// The whole screen: our visible top-level windows over the desktop colour, in Z order.
Image Screenshot();
// What a window shows, frame included, as presented to the screen.
Image WindowPixels(HWND hwnd);
bool SavePng(const Image& image, const std::string& path);
bool SavePpm(const Image& image, const std::string& path);

// Windows of another program, for enumeration tests; each new one comes on top of the others.
win32::ForeignId AddForeignWindow(const std::string& class_name, const std::string& title,
                                  win32::ForeignId owner = 0, bool visible = true);
void RemoveForeignWindow(win32::ForeignId id);
const ForeignWindow& Foreign(win32::ForeignId id);
HWND ForeignHandle(win32::ForeignId id);

// Message boxes: answered, never shown, and recorded.
struct MessageBoxRecord {
  HWND owner;
  std::string caption;
  std::string text;
  UINT type;
};
void AnswerMessageBoxes(int answer);
const std::vector<MessageBoxRecord>& MessageBoxes();

// The desktop's clipboard text in UTF-8, as another program would see it.
std::optional<std::string>& Clipboard();

} // namespace headless
