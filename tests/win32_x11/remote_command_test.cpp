// What the window system does with a command another program sent to one of our windows,
// on the in-memory desktop: the crossing commands act, everything else is dropped.
#include <gtest/gtest.h>

#include "win32/headless/headless_backend.h"
#include "win32/user/window.h"
#include "xvfb.h"

namespace x11test {
namespace {

using Kind = win32::BackendEvent::Kind;

class RemoteCommand : public ::testing::Test {
protected:
  // A desktop of our own: this program also installs X11 backends, which the shared
  // headless desktop does not expect.
  void SetUp() override {
    if (win32::HasBackend()) win32::WS().Reset();
    auto desktop = std::make_unique<headless::HeadlessBackend>(1024, 768);
    desktop_ = desktop.get();
    win32::InstallBackend(std::move(desktop));
    TestWindows::Register();
    TestWindows::Log().clear();
    first_ = Make({10, 10, 110, 60});
    second_ = Make({200, 10, 300, 60});
    PumpIdle();
    TestWindows::Log().clear();
  }
  void TearDown() override {
    win32::WS().Reset();
    win32::InstallBackend(nullptr);
  }
  HWND Make(RECT r) {
    return CreateWindowExA(0, TestWindows::kClass, "", WS_POPUP | WS_VISIBLE, r.left, r.top,
                           r.right - r.left, r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
  }
  void Send(HWND to, UINT msg, WPARAM wparam, LPARAM lparam = 0) {
    win32::BackendEvent e;
    e.kind = Kind::kRemoteCommand;
    e.surface = win32::FromHandle(to)->surface->id;
    e.msg = msg;
    e.wparam = wparam;
    e.lparam = lparam;
    desktop_->Push(e);
    PumpIdle();
  }

  headless::HeadlessBackend* desktop_ = nullptr;
  HWND first_ = nullptr, second_ = nullptr;
};

TEST_F(RemoteCommand, RestoreAndFocusArePostedWithoutTheSendersHandle) {
  Send(first_, WM_SYSCOMMAND, SC_RESTORE, 0x1234);
  Send(first_, WM_SETFOCUS, 0x5678);
  const Seen* restore = TestWindows::Last(first_, WM_SYSCOMMAND);
  ASSERT_TRUE(restore);
  EXPECT_EQ(restore->wparam, static_cast<WPARAM>(SC_RESTORE));
  const Seen* focus = TestWindows::Last(first_, WM_SETFOCUS);
  ASSERT_TRUE(focus);
  EXPECT_EQ(focus->wparam, 0u);
}

TEST_F(RemoteCommand, ShowAndActivateActOnOurWindow) {
  Send(first_, WM_SHOWWINDOW, SW_HIDE);
  EXPECT_FALSE(IsWindowVisible(first_));
  Send(first_, WM_SHOWWINDOW, SW_SHOWNORMAL);
  EXPECT_TRUE(IsWindowVisible(first_));
  Send(second_, WM_ACTIVATE, 0);
  EXPECT_EQ(GetActiveWindow(), second_);
  Send(first_, WM_ACTIVATE, 0);
  EXPECT_EQ(GetActiveWindow(), first_);
}

TEST_F(RemoteCommand, AnythingElseIsDropped) {
  struct {
    UINT msg;
    WPARAM wparam;
  } dropped[] = {
      {WM_CLOSE, 0},       {WM_DESTROY, 0}, {WM_SYSCOMMAND, SC_CLOSE}, {WM_SYSCOMMAND, SC_MINIMIZE},
      {WM_SHOWWINDOW, 99}, {WM_QUIT, 0}};
  for (const auto& d : dropped)
    Send(first_, d.msg, d.wparam);
  EXPECT_TRUE(IsWindow(first_));
  EXPECT_TRUE(IsWindowVisible(first_));
  for (const Seen& s : TestWindows::Log())
    ADD_FAILURE() << "got message " << std::hex << s.msg;
  TestWindows::Log().clear();
  // A command for a window that has gone finds nobody.
  win32::BackendEvent e;
  e.kind = Kind::kRemoteCommand;
  e.surface = 987654;
  e.msg = WM_SYSCOMMAND;
  e.wparam = SC_RESTORE;
  desktop_->Push(e);
  PumpIdle();
  EXPECT_EQ(TestWindows::Log().size(), 0u);
}

} // namespace
} // namespace x11test
