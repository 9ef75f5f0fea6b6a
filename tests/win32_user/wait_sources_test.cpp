// What every message wait serves besides the queue: timers, watched descriptors, other
// threads' posts and waitable objects; and the headless rule that a wait never hangs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <descriptor_select.h>

#include "recorder.h"
#include "win32/user/message_box_hook.h"

using test::MakeTop;
using test::Recorder;

namespace {

class Waits : public ::testing::Test {
protected:
  void SetUp() override {
    test::FreshDesktop();
    w = MakeTop(WS_POPUP, {0, 0, 10, 10});
  }
  void TearDown() override {
    for (int fd : pipe_)
      if (fd >= 0) close(fd);
  }
  // The next message, as the loop would get it; the clock jumps to a timer that is due.
  MSG Next() {
    MSG m{};
    EXPECT_TRUE(GetMessageA(&m, nullptr, 0, 0));
    return m;
  }
  void MakePipe() { ASSERT_EQ(pipe(pipe_), 0); }
  HWND w;
  int pipe_[2] = {-1, -1};
};

// (window, id, period) timers: what comes out of the loop, and when.
TEST_F(Waits, WindowTimersFireEachPeriodCoalesceAndStopWhenKilled) {
  headless::SetTime(1000);
  EXPECT_EQ(SetTimer(w, 7, 100, nullptr), 7u);
  for (DWORD at : {1100u, 1200u, 1300u}) {
    MSG m = Next();
    EXPECT_EQ(m.hwnd, w);
    EXPECT_EQ(m.message, static_cast<UINT>(WM_TIMER));
    EXPECT_EQ(m.wParam, 7u);
    EXPECT_EQ(GetTickCount(), at);
  }
  // A loop that was busy for ten periods gets one message, and the next period starts then.
  headless::AdvanceTime(1000);
  MSG m = Next();
  EXPECT_EQ(m.message, static_cast<UINT>(WM_TIMER));
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  DWORD taken = GetTickCount();
  Next();
  EXPECT_EQ(GetTickCount(), taken + 100);
  // Setting it again restarts the period; killing it stops it, and a second kill fails.
  headless::AdvanceTime(50);
  SetTimer(w, 7, 100, nullptr);
  headless::AdvanceTime(60);
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_TRUE(KillTimer(w, 7));
  EXPECT_FALSE(KillTimer(w, 7));
  headless::AdvanceTime(1000);
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(Waits, TimerMessagesComeAfterPostedMessagesAndPaint) {
  SetTimer(w, 1, 10, nullptr);
  headless::AdvanceTime(10);
  ShowWindow(w, SW_SHOWNA);
  PostMessageA(w, WM_USER, 0, 0);
  std::vector<UINT> order;
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    if (m.message == WM_USER || m.message == WM_PAINT || m.message == WM_TIMER)
      order.push_back(m.message);
    DispatchMessageA(&m);
  }
  EXPECT_EQ(order, (std::vector<UINT>{WM_USER, WM_PAINT, WM_TIMER}));
}

TEST_F(Waits, TimersAreClampedFilteredAndGoWithTheirWindow) {
  SetTimer(w, 1, 1, nullptr); // below the minimum period
  headless::AdvanceTime(USER_TIMER_MINIMUM - 1);
  MSG m;
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE));
  headless::AdvanceTime(1);
  // A filter for other messages or another window leaves the timer where it is.
  HWND other = MakeTop(WS_POPUP, {0, 0, 10, 10});
  EXPECT_FALSE(PeekMessageA(&m, nullptr, WM_USER, WM_USER, PM_REMOVE));
  EXPECT_FALSE(PeekMessageA(&m, other, 0, 0, PM_REMOVE));
  EXPECT_TRUE(PeekMessageA(&m, w, WM_TIMER, WM_TIMER, PM_REMOVE));
  EXPECT_EQ(SetTimer(reinterpret_cast<HWND>(0x4321), 1, 10, nullptr), 0u);
  DestroyWindow(w);
  headless::AdvanceTime(1000);
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_FALSE(KillTimer(w, 1));
}

std::vector<UINT_PTR> g_fired;
void CALLBACK Fired(HWND hwnd, UINT msg, UINT_PTR id, DWORD) {
  EXPECT_EQ(hwnd, nullptr);
  EXPECT_EQ(msg, static_cast<UINT>(WM_TIMER));
  g_fired.push_back(id);
}

// A timer of the thread gets an id of its own and its messages go to its procedure.
TEST_F(Waits, ThreadTimersCallTheirProcedureThroughDispatch) {
  g_fired.clear();
  UINT_PTR a = SetTimer(nullptr, 0, 30, Fired);
  UINT_PTR b = SetTimer(nullptr, 0, 50, Fired);
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  EXPECT_NE(a, b);
  for (int i = 0; i < 3; ++i) {
    MSG m = Next();
    EXPECT_EQ(m.hwnd, nullptr);
    DispatchMessageA(&m);
  }
  EXPECT_EQ(g_fired, (std::vector<UINT_PTR>{a, b, a})); // at 30, 50 and 60
  // A forged timer message calls nothing.
  KillTimer(nullptr, a);
  MSG forged{};
  forged.message = WM_TIMER;
  forged.wParam = a;
  forged.lParam = reinterpret_cast<LPARAM>(&Fired);
  DispatchMessageA(&forged);
  EXPECT_EQ(g_fired.size(), 3u);
}

// A blinking caret or a clock ticking for ever must not turn an idle wait into an endless one.
TEST_F(Waits, AWaitThatOnlyARepeatingTimerEndsFailsInsteadOfRunningForEver) {
  SetTimer(w, 1, 500, nullptr);
  MSG m;
  auto loop = [&] {
    for (;;) {
      GetMessageA(&m, nullptr, 0, 0);
      DispatchMessageA(&m);
    }
  };
  EXPECT_THROW(loop(), std::runtime_error);
}

// A pipe becoming readable posts its message in the idle wait; one at a time.
TEST_F(Waits, AReadableDescriptorPostsItsMessageOncePerArrival) {
  MakePipe();
  ASSERT_TRUE(AsyncSelectDescriptor(w, pipe_[0], WM_USER + 5, DS_READ));
  MSG m;
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  ASSERT_EQ(write(pipe_[1], "ab", 2), 2);
  m = Next();
  EXPECT_EQ(m.hwnd, w);
  EXPECT_EQ(m.message, static_cast<UINT>(WM_USER + 5));
  EXPECT_EQ(m.wParam, static_cast<WPARAM>(pipe_[0]));
  EXPECT_EQ(DSGETSELECTEVENT(m.lParam), DS_READ);
  EXPECT_EQ(DSGETSELECTERROR(m.lParam), 0);
  // Its handler reads what is there: nothing more comes until more is written.
  Recorder::Get().handler = [this](HWND, UINT msg, WPARAM, LPARAM, LRESULT*) {
    char buf[8];
    if (msg == WM_USER + 5) {
      EXPECT_GT(read(pipe_[0], buf, sizeof buf), 0);
    }
    return msg == WM_USER + 5;
  };
  DispatchMessageA(&m);
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  ASSERT_EQ(write(pipe_[1], "c", 1), 1);
  EXPECT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE)); // still one, not two
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  DispatchMessageA(&m);
  // The writer closing is the end of the data: a readable event, as read() returns 0.
  close(pipe_[1]);
  pipe_[1] = -1;
  m = Next();
  EXPECT_EQ(DSGETSELECTEVENT(m.lParam), DS_READ);
  // Events 0 stops watching; so does the window's end.
  AsyncSelectDescriptor(w, pipe_[0], WM_USER + 5, 0);
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_FALSE(AsyncSelectDescriptor(reinterpret_cast<HWND>(0x4321), pipe_[0], WM_USER, DS_READ));
}

TEST_F(Waits, AWritableDescriptorAndAClosedOne) {
  MakePipe();
  AsyncSelectDescriptor(w, pipe_[1], WM_USER + 6, DS_WRITE);
  MSG m = Next();
  EXPECT_EQ(DSGETSELECTEVENT(m.lParam), DS_WRITE);
  // A descriptor closed while watched reports an error once and is no longer watched.
  AsyncSelectDescriptor(w, pipe_[0], WM_USER + 7, DS_READ);
  DispatchMessageA(&m);
  AsyncSelectDescriptor(w, pipe_[1], WM_USER + 6, 0);
  close(pipe_[0]);
  int closed = pipe_[0];
  pipe_[0] = -1;
  m = Next();
  EXPECT_EQ(m.wParam, static_cast<WPARAM>(closed));
  EXPECT_NE(DSGETSELECTERROR(m.lParam), 0);
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
}

// The message box's own loop serves the descriptor too: the data is handled while it shows.
TEST_F(Waits, ADescriptorIsServedInsideAMessageBox) {
  MakePipe();
  win32::SetMessageBoxHook({});
  AsyncSelectDescriptor(w, pipe_[0], WM_USER + 5, DS_READ);
  std::string got;
  Recorder::Get().handler = [&](HWND, UINT msg, WPARAM, LPARAM, LRESULT*) {
    if (msg != WM_USER + 5) return false;
    char buf[8];
    ssize_t n = read(pipe_[0], buf, sizeof buf);
    got.assign(buf, n > 0 ? n : 0);
    HWND box = FindWindowA("#32770", "Wait");
    EXPECT_NE(box, nullptr);
    PostMessageA(box, WM_KEYDOWN, VK_RETURN, 0);
    return true;
  };
  ASSERT_EQ(write(pipe_[1], "data", 4), 4);
  EXPECT_EQ(MessageBoxA(w, "Waiting", "Wait", MB_OK), IDOK);
  EXPECT_EQ(got, "data");
}

// PostMessage from a worker thread: the messages arrive in order and wake the waiting loop.
TEST_F(Waits, PostsFromAnotherThreadWakeTheWaitInOrder) {
  headless::AllowRealWait(10000);
  constexpr int kCount = 200;
  std::atomic<bool> dead_refused{false};
  HWND dead = MakeTop(WS_POPUP, {0, 0, 10, 10});
  DestroyWindow(dead);
  std::thread worker([&] {
    dead_refused = !PostMessageA(dead, WM_USER, 0, 0);
    for (int i = 0; i < kCount; ++i) {
      PostMessageA(w, WM_USER + 1, static_cast<WPARAM>(i), 0);
      if (i % 50 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    PostThreadMessageA(0, WM_USER + 2, 0, 0);
  });
  std::vector<WPARAM> seen;
  MSG m;
  while (GetMessageA(&m, nullptr, 0, 0) && m.message != WM_USER + 2)
    if (m.message == WM_USER + 1) seen.push_back(m.wParam);
  worker.join();
  ASSERT_EQ(seen.size(), static_cast<std::size_t>(kCount));
  for (int i = 0; i < kCount; ++i)
    EXPECT_EQ(seen[i], static_cast<WPARAM>(i));
  EXPECT_TRUE(dead_refused);
}

// The second way in: waiting on event objects and the queue at once.
TEST_F(Waits, MessageWaitOverEventsReturnsTheSignalledOneOrTheMessage) {
  HANDLE manual = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE automatic = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  HANDLE both[] = {manual, automatic};
  EXPECT_EQ(MsgWaitForMultipleObjects(2, both, FALSE, 100, QS_ALLINPUT),
            static_cast<DWORD>(WAIT_TIMEOUT));
  SetEvent(automatic);
  EXPECT_EQ(MsgWaitForMultipleObjects(2, both, FALSE, 100, QS_ALLINPUT), WAIT_OBJECT_0 + 1);
  // The wait took the automatic event's signal; a manual one stays set until reset.
  SetEvent(manual);
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(MsgWaitForMultipleObjects(2, both, FALSE, 100, QS_ALLINPUT), WAIT_OBJECT_0);
  ResetEvent(manual);
  PostMessageA(w, WM_USER, 0, 0);
  EXPECT_EQ(MsgWaitForMultipleObjects(2, both, FALSE, 100, QS_ALLINPUT), WAIT_OBJECT_0 + 2);
  // Set from another thread while the loop sleeps.
  headless::AllowRealWait(10000);
  MSG m;
  PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE);
  std::thread setter([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    SetEvent(automatic);
  });
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &automatic, FALSE, INFINITE, QS_ALLINPUT), WAIT_OBJECT_0);
  setter.join();
  EXPECT_EQ(MsgWaitForMultipleObjects(2, both, TRUE, 100, QS_ALLINPUT), WAIT_FAILED);
  CloseHandle(manual);
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &manual, FALSE, 100, QS_ALLINPUT), WAIT_FAILED);
  EXPECT_EQ(WaitForSingleObject(automatic, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  CloseHandle(automatic);
}

} // namespace
