// The person at the screen: finds windows, moves the mouse, presses keys and looks at pixels,
// all through an ordinary X client connection and the XTest extension.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

struct Box {
  int x = 0, y = 0, width = 0, height = 0;
};

// A top-level window as the X server shows it.
struct TopWindow {
  ::Window id = 0;
  Box place; // in screen coordinates, border excluded
  bool viewable = false;
  std::string title; // WM_NAME
  std::string kind;  // the class our programs publish on their windows
};

class XUser {
public:
  XUser() = default;
  XUser(const XUser&) = delete;
  XUser& operator=(const XUser&) = delete;
  ~XUser();

  // False when the display cannot be opened or lacks XTest.
  bool Connect(const std::string& display);
  Display* display() const { return dpy_; }
  // Lets go of the display; done before its server goes away.
  void Disconnect();

  std::vector<TopWindow> TopWindows();
  std::optional<TopWindow> Find(const std::function<bool(const TopWindow&)>& match);
  // The largest window on screen with this title (WM_NAME).
  std::optional<TopWindow> FindByTitle(const std::string& title);

  void MoveTo(int x, int y);
  void Click(int x, int y);
  // Presses at one point, moves in steps and releases at the other.
  void Drag(int from_x, int from_y, int to_x, int to_y);
  // A key by its keysym, with Alt held when asked.
  void Tap(unsigned long keysym, bool alt = false);
  // A key with a modifier (XK_Control_L, say) held around it.
  void TapWith(unsigned long modifier, unsigned long keysym);

  // Pixels of the screen, 0x00RRGGBB row after row; empty when they cannot be read.
  std::vector<uint32_t> Grab(const Box& area);
  uint32_t Pixel(int x, int y);
  // Saves the area as a PNG file.
  bool SavePng(const Box& area, const std::string& path);
  Box ScreenBox() const;

private:
  void Key(unsigned long keysym, bool down);
  Display* dpy_ = nullptr;
};

// Polls `done` until it holds or the time is up; false on time-out.
bool WaitFor(const std::function<bool()>& done, int timeout_ms = 5000);

} // namespace e2e
