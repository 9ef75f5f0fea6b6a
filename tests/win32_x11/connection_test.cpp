// The default backend comes from $DISPLAY; a lost connection ends the program with one line
// on stderr and a non-zero exit code instead of hanging. Each case runs in a child process.
#include "x11_fixture.h" // first: Xlib's macros must not meet GoogleTest's names

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "win32/x11/x11_register.h"

namespace x11test {
namespace {

struct Child {
  pid_t pid = -1;
  int out = -1;   // the child's stderr
  int ready = -1; // a byte arrives once the child is up
};

// Runs `body` in a child whose stderr we read; `body` writes a byte to its ready fd.
Child Spawn(const std::function<void(int ready_fd)>& body) {
  int err[2], up[2];
  if (pipe(err) != 0 || pipe(up) != 0) return {};
  Child c;
  c.pid = fork();
  if (c.pid == 0) {
    close(err[0]);
    close(up[0]);
    dup2(err[1], 2);
    body(up[1]);
    _exit(0);
  }
  close(err[1]);
  close(up[1]);
  c.out = err[0];
  c.ready = up[0];
  return c;
}

bool WaitReadable(int fd, int timeout_ms) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, timeout_ms) > 0;
}

// How the child ended: "exit N", "signal N (name)", or "killed after N ms" when it had not
// ended by itself in time.
std::string Finish(Child& c, std::string* err, int timeout_ms) {
  int status = 0;
  bool ended = false;
  for (int waited = 0; waited < timeout_ms && !ended; waited += 10) {
    ended = waitpid(c.pid, &status, WNOHANG) == c.pid;
    if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (!ended) {
    kill(c.pid, SIGKILL);
    waitpid(c.pid, &status, 0);
  }
  char buf[512];
  ssize_t n;
  while (WaitReadable(c.out, 0) && (n = read(c.out, buf, sizeof buf)) > 0)
    err->append(buf, n);
  close(c.out);
  close(c.ready);
  if (!ended) return "killed after " + std::to_string(timeout_ms) + " ms";
  if (WIFSIGNALED(status))
    return "signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
  return "exit " + std::to_string(WEXITSTATUS(status));
}

// The connection goes while the program waits for input (the server ends), or a write finds
// it closed before any read has noticed, as when the server ends while the program draws.
// Either way the program ends with one line and exit code 1.
TEST(X11Connection, LosingTheServerEndsTheProgramWithOneLine) {
  for (bool closed_for_writing : {false, true}) {
    SCOPED_TRACE(closed_for_writing ? "a write finds it closed" : "waiting for input");
    Xvfb xvfb; // the server goes down, so each case has one of its own
    if (!xvfb.Start()) GTEST_SKIP() << "Xvfb cannot be started; the X11 tests need it";
    std::string display = xvfb.display();
    Child c = Spawn([&](int ready) {
      setenv("DISPLAY", display.c_str(), 1);
      win32::x11::Register();
      TestWindows::Register();
      HWND h = CreateWindowExA(0, TestWindows::kClass, "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50,
                               nullptr, nullptr, nullptr, nullptr);
      if (!h) _exit(3);
      if (write(ready, "1", 1) != 1) _exit(4);
      if (closed_for_writing) {
        // In place of the connection, a socket that fails every write and has nothing to
        // read, with no end to see either (its other side stays open).
        auto& backend = static_cast<win32::x11::X11Backend&>(win32::GetBackend());
        int pair[2];
        if (socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0) _exit(5);
        shutdown(pair[0], SHUT_WR);
        dup2(pair[0], ConnectionNumber(backend.display()));
        MoveWindow(h, 10, 10, 60, 60, FALSE);
      }
      MSG m;
      while (GetMessageA(&m, nullptr, 0, 0) > 0)
        DispatchMessageA(&m);
      _exit(0); // a clean WM_QUIT would be wrong here
    });
    ASSERT_GT(c.pid, 0);
    ASSERT_TRUE(WaitReadable(c.ready, 10000)) << "the child never came up";
    if (!closed_for_writing) xvfb.Stop();
    std::string err;
    EXPECT_EQ(Finish(c, &err, 5000), "exit 1") << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("lost the connection to the X display"), std::string::npos) << err;
  }
}

// The first use of the window system after `setup`, in a child: what the BackendUnavailable
// it threw said, or how else the child ended.
std::string WhyNoBackend(const std::function<void()>& setup) {
  Child c = Spawn([&](int) {
    setup();
    try {
      win32::GetBackend();
    } catch (const win32::BackendUnavailable& e) {
      std::fputs(e.what(), stderr);
      _exit(2);
    }
    _exit(0);
  });
  std::string err;
  std::string ending = Finish(c, &err, 5000);
  return ending == "exit 2" ? err : ending + ": " + err;
}

TEST(X11Display, NoDisplayIsAClearErrorAtTheFirstWindow) {
  std::string why = WhyNoBackend([] {
    unsetenv("DISPLAY");
    win32::x11::Register();
  });
  // The reason is the program's to print, once: the layer itself says nothing.
  EXPECT_EQ(why, "no X display: DISPLAY is not set");
}

// Whatever keeps a factory from making its backend reaches the program as the one failure
// it reports at start-up, with the factory's reason when it gave one.
TEST(X11Display, AnyFailureOfTheFactoryIsBackendUnavailable) {
  EXPECT_EQ(WhyNoBackend([] {
              win32::SetDefaultBackendFactory([]() -> std::unique_ptr<win32::Backend> {
                throw std::runtime_error("no shared memory");
              });
            }),
            "the display could not be started: no shared memory");
  EXPECT_EQ(WhyNoBackend([] { win32::SetDefaultBackendFactory([] { return nullptr; }); }),
            "the display could not be started");
}

} // namespace
} // namespace x11test
