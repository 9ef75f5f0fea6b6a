// The program itself on a private X server: F10 pressed by another client closes it, and a
// second copy ends with exit code 0 after bringing the first one to the front.
#include <gtest/gtest.h> // first: Xlib's macros must not meet GoogleTest's names

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

bool WaitFor(const std::function<bool()>& done, int timeout_ms) {
  auto until = Clock::now() + std::chrono::milliseconds(timeout_ms);
  while (Clock::now() < until) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return done();
}

// Xvfb on a display number it picks itself.
class Server {
public:
  bool Start() {
    int fds[2];
    if (pipe(fds) != 0) return false;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      int null = open("/dev/null", O_RDWR);
      dup2(null, 0), dup2(null, 1), dup2(null, 2);
      std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten",
             "tcp", "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    auto until = Clock::now() + std::chrono::seconds(10);
    char c = 0;
    while (Clock::now() < until) {
      pollfd p{fds[0], POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) continue;
      if (read(fds[0], &c, 1) != 1 || c == '\n') break;
      number += c;
    }
    close(fds[0]);
    if (pid_ < 0 || number.empty() || c != '\n') return false;
    display_ = ":" + number;
    return true;
  }
  ~Server() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  const std::string& display() const { return display_; }

private:
  pid_t pid_ = -1;
  std::string display_;
};

// One run of the program, in the test's folder, on the test's display.
class Program {
public:
  Program(const fs::path& binary, const fs::path& dir, const std::string& display) {
    pid_ = fork();
    if (pid_ == 0) {
      if (chdir(dir.c_str()) != 0) _exit(126);
      setenv("DISPLAY", display.c_str(), 1);
      // The single-instance lock of this test's copies, and of no one else's.
      setenv("XDG_RUNTIME_DIR", (dir / "run").c_str(), 1);
      int null = open("/dev/null", O_RDWR);
      dup2(null, 0), dup2(null, 1), dup2(null, 2);
      execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~Program() {
    if (pid_ > 0 && !status_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  pid_t pid() const { return pid_; }
  // The exit code once the program has ended by itself within the time; nullopt otherwise.
  std::optional<int> ExitCode(int timeout_ms) {
    WaitFor(
        [&] {
          int st = 0;
          if (!status_ && waitpid(pid_, &st, WNOHANG) == pid_) status_ = st;
          return status_.has_value();
        },
        timeout_ms);
    if (!status_ || !WIFEXITED(*status_)) return std::nullopt;
    return WEXITSTATUS(*status_);
  }

private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

class ShellE2E : public ::testing::Test {
protected:
  void SetUp() override {
    binary_ = fs::path(ANKETA_BINARY_DIR) / "anketa";
    if (!fs::exists(binary_)) GTEST_SKIP() << "the program has not been built: " << binary_;
    if (!server_.Start()) GTEST_SKIP() << "Xvfb cannot be started";
    std::string pattern = (fs::temp_directory_path() / "anketa-e2e-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    // A copy of the program, so its settings file is written here and nowhere else.
    fs::copy_file(binary_, dir_ / "anketa");
    fs::create_directory(dir_ / "run");
    fs::permissions(dir_ / "run", fs::perms::owner_all, fs::perm_options::replace);
    fs::copy_file(fs::path(ANKETA_SOURCE_DIR) / "resources" / "cosm.opr", dir_ / "cosm.opr");
    dpy_ = XOpenDisplay(server_.display().c_str());
    ASSERT_NE(dpy_, nullptr);
    // Windows of the program come and go while we look at them (the splash, a copy that
    // ends): a request about one that is gone just finds nothing.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  }
  void TearDown() override {
    if (dpy_) XCloseDisplay(dpy_);
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  Program Run() { return Program(dir_ / "anketa", dir_, server_.display()); }

  std::optional<std::string> StringProperty(::Window w, const char* name) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Atom atom = XInternAtom(dpy_, name, False);
    if (XGetWindowProperty(dpy_, w, atom, 0, 1024, False, AnyPropertyType, &type, &format, &count,
                           &after, &data) != Success ||
        !data)
      return std::nullopt;
    std::string value;
    if (format == 8) value.assign(reinterpret_cast<char*>(data), count);
    if (format == 32 && count > 0) value = std::to_string(reinterpret_cast<long*>(data)[0]);
    XFree(data);
    return value;
  }

  // Top-level windows, bottom of the stack first.
  std::vector<::Window> Stack() {
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    std::vector<::Window> out;
    if (XQueryTree(dpy_, DefaultRootWindow(dpy_), &root, &parent, &children, &n)) {
      out.assign(children, children + n);
      if (children) XFree(children);
    }
    return out;
  }

  // The program's main window, once it is on the screen.
  ::Window MainWindowOf(pid_t pid) {
    for (::Window w : Stack()) {
      XWindowAttributes a{};
      if (!XGetWindowAttributes(dpy_, w, &a) || a.map_state != IsViewable) continue;
      if (StringProperty(w, "_ANKETA_WIN32_CLASS") == "TForm1" &&
          StringProperty(w, "_NET_WM_PID") == std::to_string(pid))
        return w;
    }
    return 0;
  }
  ::Window WaitForMainWindow(pid_t pid) {
    ::Window found = 0;
    WaitFor([&] { return (found = MainWindowOf(pid)) != 0; }, 15000);
    return found;
  }
  int StackIndex(::Window w) {
    std::vector<::Window> stack = Stack();
    for (size_t i = 0; i < stack.size(); ++i)
      if (stack[i] == w) return static_cast<int>(i);
    return -1;
  }

  fs::path binary_, dir_;
  Server server_;
  Display* dpy_ = nullptr;
};

TEST_F(ShellE2E, F10PressedByAnotherClientClosesTheWindow) {
  Program program = Run();
  ASSERT_NE(WaitForMainWindow(program.pid()), 0u) << "the main window never appeared";
  KeyCode f10 = XKeysymToKeycode(dpy_, XK_F10);
  XTestFakeKeyEvent(dpy_, f10, True, 0);
  XTestFakeKeyEvent(dpy_, f10, False, 0);
  XFlush(dpy_);
  EXPECT_EQ(program.ExitCode(10000), 0);
  // Closing went through the close handler, which writes the sound setting.
  std::ifstream ini(dir_ / "anketa.ini");
  std::string settings((std::istreambuf_iterator<char>(ini)), std::istreambuf_iterator<char>());
  EXPECT_NE(settings.find("SoundOn=0"), std::string::npos) << "the box was never ticked";
}

TEST_F(ShellE2E, ASecondCopyEndsWithZeroAndBringsTheFirstToTheFront) {
  Program first = Run();
  ::Window main = WaitForMainWindow(first.pid());
  ASSERT_NE(main, 0u) << "the first copy's window never appeared";

  // Another program's window covers the first copy.
  ::Window cover = XCreateSimpleWindow(dpy_, DefaultRootWindow(dpy_), 0, 0, 1024, 768, 0, 0, 0);
  XMapRaised(dpy_, cover);
  XSync(dpy_, False);
  // The first copy may still raise its window once just after showing it: cover it again
  // until it stays under.
  ASSERT_TRUE(WaitFor(
      [&] {
        XRaiseWindow(dpy_, cover);
        XSync(dpy_, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        return StackIndex(cover) > StackIndex(main);
      },
      5000));

  Program second = Run();
  EXPECT_EQ(second.ExitCode(15000), 0);
  EXPECT_TRUE(WaitFor([&] { return StackIndex(main) > StackIndex(cover); }, 5000))
      << "the first copy stayed under the other window";
  EXPECT_EQ(MainWindowOf(first.pid()), main);
  EXPECT_EQ(MainWindowOf(second.pid()), 0u);
  // The first copy runs on.
  EXPECT_EQ(first.ExitCode(0), std::nullopt);
}

} // namespace
