// What the program shares with the rest of the desktop: hot keys, other programs' windows,
// and message boxes answered by the test desktop.
#include <gtest/gtest.h>

#include <cstring>

#include "recorder.h"
#include "win32/user/message_box_hook.h"

using test::MakeTop;
using test::MessagesOf;
using test::Recorder;

namespace {

class Desktop : public ::testing::Test {
protected:
  void SetUp() override { test::FreshDesktop(); }
};

TEST_F(Desktop, HotKeyPressedElsewhereArrivesAsWmHotkey) {
  HWND w = MakeTop(WS_POPUP, {0, 0, 10, 10});
  ASSERT_TRUE(RegisterHotKey(w, 0, 0, VK_F10));
  EXPECT_FALSE(RegisterHotKey(w, 1, 0, VK_F10)); // the combination is ours already
  headless::PressHotKeyElsewhere(0, VK_F10);
  headless::PressHotKeyElsewhere(MOD_CONTROL, VK_F10); // not registered: nobody hears it
  headless::PumpMessages();
  auto hot = MessagesOf(w, {WM_HOTKEY});
  ASSERT_EQ(hot.size(), 1u);
  for (auto& m : Recorder::Get().log) {
    if (m.msg == WM_HOTKEY) {
      EXPECT_EQ(HIWORD(m.lparam), VK_F10);
    }
  }

  // Pressed in one of our own windows it is a hot key as well, not a key message.
  SetFocus(w);
  headless::PressKey(VK_F10);
  headless::PumpMessages();
  EXPECT_EQ(MessagesOf(w, {WM_HOTKEY}).size(), 2u);
  EXPECT_TRUE(MessagesOf(w, {WM_SYSKEYDOWN, WM_KEYDOWN, WM_SYSKEYUP, WM_KEYUP}).empty());

  EXPECT_TRUE(UnregisterHotKey(w, 0));
  EXPECT_FALSE(UnregisterHotKey(w, 0));
  headless::PressHotKeyElsewhere(0, VK_F10);
  headless::PumpMessages();
  EXPECT_EQ(MessagesOf(w, {WM_HOTKEY}).size(), 2u);
}

TEST_F(Desktop, HotKeyHeldByAnotherProgramCannotBeRegistered) {
  HWND w = MakeTop(WS_POPUP, {0, 0, 10, 10});
  headless::HoldKeyElsewhere(MOD_CONTROL | MOD_SHIFT, 'A');
  EXPECT_FALSE(RegisterHotKey(w, 0, MOD_CONTROL | MOD_SHIFT, 'A'));
  EXPECT_TRUE(RegisterHotKey(w, 0, MOD_CONTROL, 'A'));
  // Destroying the window gives the key back.
  DestroyWindow(w);
  HWND other = MakeTop(WS_POPUP, {0, 0, 10, 10});
  EXPECT_TRUE(RegisterHotKey(other, 3, MOD_CONTROL, 'A'));
}

// The walk that a second copy of a program makes to find the first one.
TEST_F(Desktop, ForeignWindowsFollowOursInTheTopLevelWalk) {
  HWND app = MakeTop(WS_POPUP, {0, 0, 0, 0}, "Test");
  auto first = headless::AddForeignWindow("TestRecorder", "Test");
  auto owned = headless::AddForeignWindow("TestRecorder", "Test", first);
  std::vector<HWND> walk;
  for (HWND h = GetWindow(app, GW_HWNDFIRST); h; h = GetWindow(h, GW_HWNDNEXT))
    walk.push_back(h);
  HWND first_h = headless::ForeignHandle(first), owned_h = headless::ForeignHandle(owned);
  EXPECT_EQ(walk, (std::vector<HWND>{app, owned_h, first_h}));
  EXPECT_EQ(GetWindow(owned_h, GW_OWNER), first_h);
  EXPECT_EQ(GetWindow(first_h, GW_OWNER), nullptr);
  char buf[256];
  GetClassNameA(first_h, buf, sizeof buf);
  EXPECT_STREQ(buf, "TestRecorder");
  GetWindowTextA(first_h, buf, sizeof buf);
  EXPECT_STREQ(buf, "Test");

  SetForegroundWindow(first_h);
  PostMessageA(first_h, WM_SYSCOMMAND, SC_RESTORE, 0);
  PostMessageA(first_h, WM_SETFOCUS, reinterpret_cast<WPARAM>(first_h), 0);
  ShowWindow(first_h, SW_SHOWNORMAL);
  const auto& f = headless::Foreign(first);
  EXPECT_EQ(f.activations, 1);
  ASSERT_EQ(f.posted.size(), 2u);
  EXPECT_EQ(f.posted[0].msg, static_cast<UINT>(WM_SYSCOMMAND));
  EXPECT_EQ(f.posted[0].wparam, static_cast<WPARAM>(SC_RESTORE));
  EXPECT_EQ(f.posted[1].wparam, reinterpret_cast<WPARAM>(first_h));
  EXPECT_EQ(f.show_commands, (std::vector<int>{SW_SHOWNORMAL}));

  EXPECT_EQ(FindWindowA("TestRecorder", "Test"), app); // ours come first in the walk
  EXPECT_EQ(FindWindowA(nullptr, "Nothing like it"), nullptr);

  headless::RemoveForeignWindow(first);
  EXPECT_FALSE(IsWindow(first_h));
}

// A walk answers from the order it began with, so bringing a window forward on the way
// neither repeats nor skips one; a new walk, a window of ours made or destroyed, or a window
// the walk never saw reads the desktop afresh.
TEST_F(Desktop, ATopLevelWalkKeepsTheOrderItBeganWith) {
  HWND app = MakeTop(WS_POPUP, {0, 0, 0, 0}, "Test");
  HWND a = headless::ForeignHandle(headless::AddForeignWindow("Other", "a"));
  HWND b = headless::ForeignHandle(headless::AddForeignWindow("Other", "b"));
  ASSERT_EQ(GetWindow(app, GW_HWNDFIRST), app);
  SetForegroundWindow(a); // on top of b now
  EXPECT_EQ(GetWindow(app, GW_HWNDNEXT), b);
  EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), a);
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), nullptr);
  EXPECT_EQ(GetWindow(a, GW_HWNDPREV), b);

  EXPECT_EQ(GetWindow(app, GW_HWNDLAST), b); // a new walk, from the bottom
  EXPECT_EQ(GetWindow(b, GW_HWNDPREV), a);
  HWND c = headless::ForeignHandle(headless::AddForeignWindow("Other", "c"));
  EXPECT_EQ(GetWindow(c, GW_HWNDNEXT), a);

  SetForegroundWindow(b);
  HWND second = MakeTop(WS_POPUP, {0, 0, 10, 10});
  EXPECT_EQ(GetWindow(app, GW_HWNDPREV), second);
  EXPECT_EQ(GetWindow(app, GW_HWNDNEXT), b);
}

TEST_F(Desktop, MessageBoxHookAnswersAndRecords) {
  auto answer = win32::AskMessageBoxHook(nullptr, "'x' is not a valid integer value", "Test",
                                         MB_OK | MB_ICONERROR);
  ASSERT_TRUE(answer);
  EXPECT_EQ(*answer, IDOK);
  ASSERT_EQ(headless::MessageBoxes().size(), 1u);
  EXPECT_EQ(headless::MessageBoxes()[0].caption, "Test");
  EXPECT_EQ(headless::MessageBoxes()[0].text, "'x' is not a valid integer value");
  EXPECT_EQ(headless::MessageBoxes()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
}

TEST_F(Desktop, ClipboardTextRoundTripsThroughTheDesktop) {
  HWND w = MakeTop(WS_POPUP, {0, 0, 10, 10});
  const char text[] = "\xCF\xF0\xE8\xE2\xE5\xF2 http://x"; // cp1251 bytes stay bytes
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, sizeof text);
  std::memcpy(GlobalLock(mem), text, sizeof text);
  GlobalUnlock(mem);
  EXPECT_EQ(SetClipboardData(CF_TEXT, mem), nullptr); // not open yet
  ASSERT_TRUE(OpenClipboard(w));
  EXPECT_FALSE(OpenClipboard(w));
  EXPECT_TRUE(EmptyClipboard());
  EXPECT_EQ(SetClipboardData(CF_TEXT, mem), mem);
  CloseClipboard();
  EXPECT_EQ(headless::Clipboard(), "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 http://x");

  // Text another program put there is read back.
  headless::Clipboard() = "from elsewhere";
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE got = GetClipboardData(CF_TEXT);
  ASSERT_TRUE(got);
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(got)), "from elsewhere");
  GlobalUnlock(got);
  CloseClipboard();
}

// Both text formats are there whichever one was put: the other is made from it.
TEST_F(Desktop, ClipboardMakesEachTextFormatFromTheOther) {
  HWND w = MakeTop(WS_POPUP, {0, 0, 10, 10});
  auto put = [&](UINT format, const void* data, size_t size) {
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(mem), data, size);
    GlobalUnlock(mem);
    EXPECT_EQ(SetClipboardData(format, mem), mem);
  };
  auto ansi = [] {
    const auto* p = static_cast<const char*>(GlobalLock(GetClipboardData(CF_TEXT)));
    std::string s = p ? p : "(none)";
    GlobalUnlock(GetClipboardData(CF_TEXT));
    return s;
  };
  auto wide = [] {
    const auto* p = static_cast<const char16_t*>(GlobalLock(GetClipboardData(CF_UNICODETEXT)));
    std::u16string s = p ? p : u"(none)";
    GlobalUnlock(GetClipboardData(CF_UNICODETEXT));
    return s;
  };
  const char16_t unicode[] = u"\u041F\u0440\u0438 \u65E5 \u2713";
  const char cp1251[] = "\xCF\xF0\xE8 \x98";

  ASSERT_TRUE(OpenClipboard(w));
  EmptyClipboard();
  put(CF_UNICODETEXT, unicode, sizeof unicode);
  EXPECT_EQ(wide(), unicode);
  EXPECT_EQ(ansi(), "\xCF\xF0\xE8 ? ?"); // what the code page lacks
  EXPECT_EQ(headless::Clipboard(), "\xD0\x9F\xD1\x80\xD0\xB8 \xE6\x97\xA5 \xE2\x9C\x93");
  put(CF_TEXT, "lossy", 6); // beside the Unicode text, it does not replace it for others
  EXPECT_EQ(ansi(), "lossy");
  EXPECT_EQ(wide(), unicode);

  EmptyClipboard();
  put(CF_TEXT, cp1251, sizeof cp1251);
  EXPECT_EQ(ansi(), cp1251);
  EXPECT_EQ(wide(), u"\u041F\u0440\u0438 \u0098");
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_OEMTEXT));

  headless::Clipboard() = "\xC3\xBC \xE2\x94\x80"; // another program's "ü ─"
  EXPECT_EQ(wide(), u"\u00FC \u2500");
  EXPECT_EQ(ansi(), "? ?");
  CloseClipboard();
}

} // namespace
