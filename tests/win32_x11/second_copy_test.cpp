// A second process of ours walks the top-level windows through the Win32 calls, finds the
// first copy's application window by class and title, and restores it.
#include "x11_fixture.h" // first: Xlib's macros must not meet GoogleTest's names

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace x11test {
namespace {

constexpr const char* kAppClass = "X11SecondCopyApp";
constexpr const char* kChildFlag = "ANKETA_X11_SECOND_COPY";

LRESULT CALLBACK AppProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  TestWindows::Log().push_back(Seen{h, m, w, l});
  return DefWindowProcA(h, m, w, l);
}

void RegisterAppClass() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = AppProc;
  wc.lpszClassName = kAppClass;
  RegisterClassA(&wc);
}

// The second copy's side, run in a fresh process: the same walk as a single-instance guard
// does. The exit code is the number of windows it restored.
TEST(X11SecondCopy, SecondCopySide) {
  if (!std::getenv(kChildFlag)) GTEST_SKIP() << "runs only as the second copy of another test";
  auto backend = win32::x11::X11Backend::Open(nullptr);
  if (!backend) _exit(100);
  win32::InstallBackend(std::move(backend));
  RegisterAppClass();
  HWND own = CreateWindowExA(0, kAppClass, "Test", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr,
                             nullptr);
  char own_class[256], cls[256], text[256];
  GetClassNameA(own, own_class, 256);
  int restored = 0;
  for (HWND w = GetWindow(own, GW_HWNDFIRST); w; w = GetWindow(w, GW_HWNDNEXT)) {
    if (w == own || GetWindow(w, GW_OWNER)) continue;
    GetClassNameA(w, cls, 256);
    if (std::strcmp(cls, own_class) != 0) continue;
    GetWindowTextA(w, text, 256);
    if (std::strcmp(text, "Test") != 0) continue;
    SetForegroundWindow(w);
    PostMessageA(w, WM_SYSCOMMAND, SC_RESTORE, 0);
    PostMessageA(w, WM_SETFOCUS, reinterpret_cast<WPARAM>(w), 0);
    ShowWindow(w, SW_SHOWNORMAL);
    ++restored;
  }
  win32::WS().Reset();
  win32::InstallBackend(nullptr);
  _exit(restored);
}

class X11SecondCopyFirst : public X11Test {};

TEST_F(X11SecondCopyFirst, SecondCopyFindsAndRestoresOurApplicationWindow) {
  RegisterAppClass();
  HWND app = MakeWindow(WS_POPUP, {0, 0, 0, 0}, "Test", nullptr, kAppClass);
  HWND main = MakeWindow(WS_POPUP | WS_VISIBLE, {40, 40, 240, 140}, "", app);
  // Same class, other title: not a copy of ours.
  HWND stranger = MakeWindow(WS_POPUP, {0, 0, 0, 0}, "Other", nullptr, kAppClass);
  PumpIdle();
  Sync();
  TestWindows::Log().clear();

  pid_t pid = fork();
  if (pid == 0) {
    setenv(kChildFlag, "1", 1);
    setenv("DISPLAY", display().c_str(), 1);
    execl("/proc/self/exe", "second-copy", "--gtest_filter=X11SecondCopy.SecondCopySide",
          static_cast<char*>(nullptr));
    _exit(101);
  }
  ASSERT_GT(pid, 0);
  int status = 0;
  bool ended = PumpUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }, 10000);
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  ASSERT_TRUE(ended) << "the second copy did not finish";
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1); // our application window, and only it

  ASSERT_TRUE(PumpUntil([&] { return TestWindows::Saw(app, WM_SETFOCUS); }));
  const Seen* restore = TestWindows::Last(app, WM_SYSCOMMAND);
  ASSERT_TRUE(restore);
  EXPECT_EQ(restore->wparam, static_cast<WPARAM>(SC_RESTORE));
  EXPECT_FALSE(TestWindows::Saw(stranger, WM_SYSCOMMAND));
  EXPECT_FALSE(TestWindows::Saw(main, WM_SYSCOMMAND)); // owned: skipped
}

} // namespace
} // namespace x11test
