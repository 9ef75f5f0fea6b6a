// The message queue: posting, sending, quitting and waiting with a deadline.
#include <gtest/gtest.h>

#include "recorder.h"

using test::MakeTop;
using test::Recorder;

namespace {

class Queue : public ::testing::Test {
protected:
  void SetUp() override { test::FreshDesktop(); }
};

TEST_F(Queue, PostedMessagesComeOutInOrderAndQuitEndsTheLoop) {
  HWND w = MakeTop(WS_POPUP, {0, 0, 10, 10});
  PostMessageA(w, WM_USER + 1, 1, 2);
  PostMessageA(w, WM_USER + 2, 3, 4);
  PostQuitMessage(7);
  MSG m;
  ASSERT_TRUE(GetMessageA(&m, nullptr, 0, 0));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_USER + 1));
  EXPECT_EQ(m.wParam, 1u);
  EXPECT_TRUE(PeekMessageA(&m, nullptr, WM_USER + 2, WM_USER + 2, PM_NOREMOVE));
  ASSERT_TRUE(GetMessageA(&m, nullptr, 0, 0));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_USER + 2));
  EXPECT_FALSE(GetMessageA(&m, nullptr, 0, 0));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(m.wParam, 7u);
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));

  // Posting to a destroyed window fails; its queued messages are gone with it.
  PostMessageA(w, WM_USER, 0, 0);
  DestroyWindow(w);
  EXPECT_FALSE(PostMessageA(w, WM_USER, 0, 0));
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(Queue, SendRunsTheProcedureAtOnceAndReturnsItsAnswer) {
  HWND w = MakeTop(WS_POPUP, {0, 0, 10, 10});
  Recorder::Get().handler = [](HWND, UINT msg, WPARAM wp, LPARAM, LRESULT* r) {
    if (msg != WM_USER) return false;
    *r = static_cast<LRESULT>(wp * 2);
    return true;
  };
  EXPECT_EQ(SendMessageA(w, WM_USER, 21, 0), 42);
  EXPECT_EQ(SendMessageA(reinterpret_cast<HWND>(0x1234), WM_USER, 21, 0), 0);
}

// A wait with a deadline returns at the deadline without spinning, also across the wrap
// of the 32-bit tick count.
TEST_F(Queue, WaitWithTimeoutEndsAtTheDeadline) {
  for (DWORD start : {1000u, 0xFFFFFF00u}) {
    headless::SetTime(start);
    EXPECT_EQ(GetTickCount(), start);
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 500, QS_ALLINPUT),
              static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_EQ(GetTickCount(), start + 500) << start;
  }
  // Pending input for a window ends the wait at once.
  MakeTop(WS_POPUP | WS_VISIBLE, {0, 0, 10, 10});
  headless::PumpMessages();
  headless::SetTime(5000);
  headless::PressKey('X');
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 500, QS_ALLINPUT),
            static_cast<DWORD>(WAIT_OBJECT_0));
  EXPECT_EQ(GetTickCount(), 5000u);
}

TEST_F(Queue, GetMessageWithNothingToWaitForIsAnErrorNotAHang) {
  MSG m;
  EXPECT_THROW(GetMessageA(&m, nullptr, 0, 0), std::runtime_error);
}

TEST_F(Queue, CloseRequestDestroysThroughTheDefaultHandlers) {
  HWND w = MakeTop(WS_POPUP | WS_VISIBLE, {0, 0, 10, 10});
  headless::RequestClose(w);
  headless::PumpMessages();
  EXPECT_FALSE(IsWindow(w));
  std::vector<UINT> seen;
  for (auto& m : Recorder::Get().log)
    if (m.msg == WM_SYSCOMMAND || m.msg == WM_CLOSE || m.msg == WM_DESTROY) seen.push_back(m.msg);
  EXPECT_EQ(seen, (std::vector<UINT>{WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}));
}

} // namespace
