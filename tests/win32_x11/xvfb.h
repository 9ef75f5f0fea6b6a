// A private X server for one test: Xvfb on a display number it picks itself.
#pragma once

#include <windows.h>

#include <X11/Xlib.h>

#include <functional>
#include <string>
#include <vector>

#include "support/x_server.h"

namespace x11test {

// The tests' server: a 640 x 480 screen.
class Xvfb : public testsupport::XServer {
public:
  // False when the server cannot be started at all.
  bool Start() { return XServer::Start(640, 480); }
};

// One message a test window received.
struct Seen {
  HWND hwnd;
  UINT msg;
  WPARAM wparam;
  LPARAM lparam;
};

// A window class whose windows record what they get and paint their client area in the
// colour set for them.
struct TestWindows {
  static constexpr const char* kClass = "X11TestWindow";
  static void Register();
  // Records what a window gets; other test classes pass their messages on to it.
  static LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM wparam, LPARAM lparam);
  static std::vector<Seen>& Log();
  // The wparam of each msg that h got, in order.
  static std::vector<WPARAM> WParams(HWND h, UINT msg);
  static bool Saw(HWND h, UINT msg);
  static const Seen* Last(HWND h, UINT msg);
  static void SetColour(HWND h, COLORREF colour);
};

// Runs the message loop until `done` holds or the time is up; false on time-out.
bool PumpUntil(const std::function<bool()>& done, int timeout_ms = 3000);
// Runs the message loop until nothing is left to do right now.
void PumpIdle();

// The X window behind one of our top-level windows.
::Window XWindowOf(HWND top);

} // namespace x11test
