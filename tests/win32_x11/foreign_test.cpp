// Another program (a second connection with its own backend) finds our windows by class and
// title and sends the few commands that cross processes; nothing else gets through.
#include "x11_fixture.h" // first: Xlib's macros must not meet GoogleTest's names

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>

namespace x11test {
namespace {

using win32::ForeignId;
using win32::x11::X11Backend;

constexpr const char* kAppClass = "X11TestApplication";

class X11Foreign : public X11Test {
protected:
  void SetUp() override {
    X11Test::SetUp();
    if (IsSkipped()) return;
    WNDCLASSA wc{};
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
      TestWindows::Log().push_back(Seen{h, m, w, l});
      return DefWindowProcA(h, m, w, l);
    };
    wc.lpszClassName = kAppClass;
    RegisterClassA(&wc);
    // As a program has them: a hidden application window titled with the application's
    // title, owning a visible main window without text.
    app_ = MakeWindow(WS_POPUP, {0, 0, 0, 0}, "Test", nullptr, kAppClass);
    main_ = MakeWindow(WS_POPUP | WS_VISIBLE, {40, 40, 240, 140}, "", app_);
    PumpIdle();
    Sync();
    second_ = X11Backend::Open(display().c_str());
    ASSERT_TRUE(second_);
  }
  void TearDown() override {
    second_.reset();
    X11Test::TearDown();
  }
  ForeignId Id(HWND h) { return static_cast<ForeignId>(XWindowOf(h)); }
  int Count(HWND h, UINT msg) {
    return static_cast<int>(
        std::count_if(TestWindows::Log().begin(), TestWindows::Log().end(),
                      [&](const Seen& s) { return s.hwnd == h && s.msg == msg; }));
  }

  HWND app_ = nullptr, main_ = nullptr;
  std::unique_ptr<X11Backend> second_;
};

TEST_F(X11Foreign, AnotherCopyFindsOurWindowsWithClassTitleAndOwner) {
  // Another program's plain X window is listed too, named from WM_CLASS and WM_NAME.
  ::Window plain = XCreateSimpleWindow(other_, DefaultRootWindow(other_), 5, 5, 30, 30, 0, 0, 0);
  XClassHint hint{const_cast<char*>("xterm"), const_cast<char*>("XTerm")};
  XSetClassHint(other_, plain, &hint);
  XStoreName(other_, plain, "caf\xE9"); // Latin-1
  XMapWindow(other_, plain);
  XSync(other_, False);

  std::vector<ForeignId> all = second_->ForeignWindows();
  auto pos = [&](ForeignId id) { return std::find(all.begin(), all.end(), id) - all.begin(); };
  ASSERT_LT(pos(Id(app_)), static_cast<long>(all.size()));
  ASSERT_LT(pos(Id(main_)), static_cast<long>(all.size()));
  ASSERT_LT(pos(plain), static_cast<long>(all.size()));
  // Topmost first: the window made last lies on top.
  EXPECT_LT(pos(plain), pos(Id(main_)));
  EXPECT_LT(pos(Id(main_)), pos(Id(app_)));

  auto app = second_->DescribeForeign(Id(app_));
  ASSERT_TRUE(app);
  EXPECT_EQ(app->class_name, kAppClass);
  EXPECT_EQ(app->title, "Test");
  EXPECT_EQ(app->owner, 0u);
  EXPECT_FALSE(app->visible);
  auto main = second_->DescribeForeign(Id(main_));
  ASSERT_TRUE(main);
  EXPECT_EQ(main->class_name, TestWindows::kClass);
  EXPECT_EQ(main->title, ""); // its own text, not the title it shows
  EXPECT_EQ(main->owner, Id(app_));
  EXPECT_TRUE(main->visible);
  auto term = second_->DescribeForeign(plain);
  ASSERT_TRUE(term);
  EXPECT_EQ(term->class_name, "XTerm");
  EXPECT_EQ(term->title, "caf?"); // é has no place in Windows-1251

  // Our own windows are not "other programs" to ourselves.
  std::vector<ForeignId> ours = backend_->ForeignWindows();
  EXPECT_EQ(std::count(ours.begin(), ours.end(), Id(main_)), 0);

  // A window that has gone is described as nothing.
  ForeignId gone = Id(main_);
  DestroyWindow(main_);
  Sync();
  EXPECT_FALSE(second_->DescribeForeign(gone));
}

TEST_F(X11Foreign, RestoreAndFocusArePostedAndOtherMessagesAreDropped) {
  ForeignId app = Id(app_);
  EXPECT_TRUE(second_->PostToForeign(app, WM_SYSCOMMAND, SC_RESTORE, 0));
  EXPECT_TRUE(second_->PostToForeign(app, WM_SETFOCUS, 0x12345, 0));
  EXPECT_FALSE(second_->PostToForeign(app, WM_CLOSE, 0, 0));
  EXPECT_FALSE(second_->PostToForeign(app, WM_SYSCOMMAND, SC_CLOSE, 0));

  // Crafted by hand, the same kind of message with anything else in it is ignored.
  auto raw = [&](long msg, long wparam, int format) {
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = XWindowOf(app_);
    ev.xclient.message_type = XInternAtom(other_, "_ANKETA_COMMAND", False);
    ev.xclient.format = format;
    ev.xclient.data.l[0] = msg;
    ev.xclient.data.l[1] = wparam;
    XSendEvent(other_, XWindowOf(app_), False, NoEventMask, &ev);
  };
  raw(WM_CLOSE, 0, 32);
  raw(WM_DESTROY, 0, 32);
  raw(WM_SYSCOMMAND, SC_CLOSE, 32);
  raw(WM_SYSCOMMAND, SC_RESTORE, 8);
  raw(WM_SHOWWINDOW, 99, 32);
  XFlush(other_);
  ASSERT_TRUE(PumpUntil([&] { return TestWindows::Saw(app_, WM_SETFOCUS); }));
  PumpUntil([] { return false; }, 200); // let anything that should not come arrive

  EXPECT_EQ(Count(app_, WM_SYSCOMMAND), 1);
  EXPECT_EQ(TestWindows::Last(app_, WM_SYSCOMMAND)->wparam, static_cast<WPARAM>(SC_RESTORE));
  // The sender's handle means nothing here.
  EXPECT_EQ(TestWindows::Last(app_, WM_SETFOCUS)->wparam, 0u);
  EXPECT_EQ(Count(app_, WM_CLOSE), 0);
  EXPECT_TRUE(IsWindow(app_));
  // Restored, the application window has no size and stays off the screen.
  Sync();
  XWindowAttributes a;
  ASSERT_TRUE(XGetWindowAttributes(other_, XWindowOf(app_), &a));
  EXPECT_EQ(a.map_state, IsUnmapped);
}

TEST_F(X11Foreign, ShowAndActivateAreCarriedOutByTheOwningCopy) {
  ForeignId main = Id(main_);
  EXPECT_TRUE(second_->ShowForeign(main, SW_HIDE));
  ASSERT_TRUE(PumpUntil([&] { return !IsWindowVisible(main_); }));
  Sync();
  XWindowAttributes a;
  ASSERT_TRUE(XGetWindowAttributes(other_, XWindowOf(main_), &a));
  EXPECT_EQ(a.map_state, IsUnmapped);

  EXPECT_FALSE(second_->ShowForeign(main, SW_SHOWNORMAL));
  ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(main_) != FALSE; }));

  HWND other_window = MakeWindow(WS_POPUP | WS_VISIBLE, {300, 300, 350, 350});
  PumpIdle();
  ASSERT_EQ(GetActiveWindow(), other_window);
  EXPECT_TRUE(second_->ActivateForeign(main));
  EXPECT_TRUE(PumpUntil([&] { return GetActiveWindow() == main_; }));
}

} // namespace
} // namespace x11test
