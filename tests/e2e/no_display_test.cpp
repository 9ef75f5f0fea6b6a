// Without a display to show itself on, the program says why in one line and fails with exit
// code 1: no crash, no core dump, whatever kept the display from it.
#include <gtest/gtest.h> // first: Xlib's macros must not meet GoogleTest's names

#include <X11/Xlib.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "e2e/app_process.h"
#include "support/x_server.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// A display number that no server holds: neither its socket nor its lock file exists.
std::string AbsentDisplay() {
  for (int n = 999;; ++n) {
    std::string number = std::to_string(n);
    if (!fs::exists("/tmp/.X11-unix/X" + number) && !fs::exists("/tmp/.X" + number + "-lock"))
      return ":" + number;
  }
}

// Connections that take every place the server has for clients, for as long as they live.
// (Xlib prints the server's refusal of the last one on the test's own stderr.)
class Crowd {
public:
  explicit Crowd(const std::string& display) {
    while (held_.size() < kAtMost)
      if (Display* d = XOpenDisplay(display.c_str()))
        held_.push_back(d);
      else
        break;
  }
  ~Crowd() {
    for (Display* d : held_)
      XCloseDisplay(d);
  }
  bool Full() const { return held_.size() < kAtMost; }

private:
  static constexpr size_t kAtMost = 4096;
  std::vector<Display*> held_;
};

// Runs the program on `display` and checks how it ends: soon, with exit code 1, and after
// exactly one line of output that holds `words`.
void ExpectOneLineAndFailure(const std::string& display, const std::string& words) {
  SCOPED_TRACE("DISPLAY=" + display);
  AppProcess app;
  ASSERT_TRUE(app.Start(display));
  std::optional<int> code = app.WaitExit(10000);
  ASSERT_TRUE(code.has_value()) << "the program is still running";
  std::string log = app.Log();
  EXPECT_EQ(*code, 1) << log;
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
  EXPECT_EQ(log.back(), '\n') << log;
  EXPECT_NE(log.find(words), std::string::npos) << log;
  EXPECT_EQ(log.find("terminate"), std::string::npos) << log;
}

TEST(NoDisplay, UnsetOrNamingNoServer) {
  ExpectOneLineAndFailure("", "DISPLAY is not set");
  std::string absent = AbsentDisplay();
  ExpectOneLineAndFailure(absent, "cannot open the X display " + absent);
}

TEST(NoDisplay, AServerThatTakesNoMoreClients) {
  testsupport::XServer server;
  if (!server.Start(640, 480)) GTEST_SKIP() << "Xvfb cannot be started";
  Crowd crowd(server.display());
  ASSERT_TRUE(crowd.Full()) << "the server took every connection";
  // The reason the server gave comes within the program's one line.
  ExpectOneLineAndFailure(server.display(), "Maximum number of clients reached");
}

} // namespace
} // namespace e2e
