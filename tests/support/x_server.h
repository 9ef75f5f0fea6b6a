// A private Xvfb for one test, on a display number the server picks itself; the X11
// backend tests and the end-to-end tests both start theirs this way.
#pragma once

#include <sys/types.h>

#include <string>

namespace testsupport {

class XServer {
public:
  XServer() = default;
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  ~XServer() { Stop(); }

  // False when Xvfb cannot be started (missing, or it never reported its display). A dpi of
  // 0 leaves the server's own (100).
  bool Start(int width, int height, int dpi = 0);
  // Ends the server (kindly, then by force) and waits for it.
  void Stop();
  const std::string& display() const { return display_; }

private:
  pid_t pid_ = -1;
  std::string display_;
};

} // namespace testsupport
