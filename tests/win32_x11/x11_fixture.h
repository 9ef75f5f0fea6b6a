// Fixtures: a private Xvfb per test, and on it our X11 backend installed in the window
// system plus a second connection that plays "another program".
#pragma once

#include <gtest/gtest.h>

#include "win32/user/window.h"
#include "win32/x11/x11_backend.h"
#include "xvfb.h"

namespace x11test {

// One server for the whole test program, started by the first test that needs it: starting
// Xvfb costs most of a second. Every test makes its own connections, and the server drops
// their windows, grabs and selections with them.
const Xvfb* SharedServer(); // null when Xvfb cannot be started

class XvfbTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (!SharedServer()) GTEST_SKIP() << "Xvfb cannot be started; the X11 tests need it";
  }
  const std::string& display() const { return SharedServer()->display(); }
};

class X11Test : public XvfbTest {
protected:
  void SetUp() override {
    XvfbTest::SetUp();
    if (IsSkipped()) return;
    Connect(display());
  }

  // Installs our backend on the display and opens the other program's connection.
  void Connect(const std::string& display) {
    if (win32::HasBackend()) win32::WS().Reset(); // whatever desktop came before
    auto backend = win32::x11::X11Backend::Open(display.c_str());
    ASSERT_TRUE(backend) << "cannot connect to " << display;
    backend_ = backend.get();
    win32::InstallBackend(std::move(backend));
    other_ = XOpenDisplay(display.c_str());
    ASSERT_TRUE(other_);
    TestWindows::Register();
    TestWindows::Log().clear();
  }

  void TearDown() override {
    if (backend_) {
      win32::WS().Reset();
      win32::InstallBackend(nullptr);
    }
    if (other_) XCloseDisplay(other_);
  }

  HWND MakeWindow(DWORD style, RECT r, const char* title = "", HWND owner = nullptr,
                  const char* cls = TestWindows::kClass) {
    return CreateWindowExA(0, cls, title, style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                           owner, nullptr, nullptr, nullptr);
  }

  // Everything we sent has reached the server.
  void Sync() { XSync(backend_->display(), False); }

  win32::x11::X11Backend* backend_ = nullptr;
  Display* other_ = nullptr;
};

} // namespace x11test
