// Message order and geometry of creating, sizing, showing and destroying windows.
#include <gtest/gtest.h>

#include "recorder.h"

using test::MakeChild;
using test::MakeTop;
using test::MessagesOf;
using test::Recorder;

namespace {

// Filter for MessagesOf: only these messages, in the order they arrived, take part in the
// comparisons, which keeps the expected lists short.
const std::vector<UINT> kLifecycle = {WM_NCCREATE,
                                      WM_NCCALCSIZE,
                                      WM_CREATE,
                                      WM_SIZE,
                                      WM_MOVE,
                                      WM_SHOWWINDOW,
                                      WM_WINDOWPOSCHANGING,
                                      WM_WINDOWPOSCHANGED,
                                      WM_NCACTIVATE,
                                      WM_ACTIVATE,
                                      WM_SETFOCUS,
                                      WM_KILLFOCUS,
                                      WM_DESTROY,
                                      WM_NCDESTROY,
                                      WM_NCPAINT,
                                      WM_ERASEBKGND,
                                      WM_PAINT};

class WindowLifecycle : public ::testing::Test {
protected:
  // Each test starts from a desktop with no windows left over, which the desktop-child check in
  // CreationRefusedByTheWindowLeavesNothing depends on.
  void SetUp() override { test::FreshDesktop(); }
};

TEST_F(WindowLifecycle, CreateHiddenThenShowThenPaint) {
  HWND w = MakeTop(WS_POPUP | WS_CAPTION, {10, 20, 210, 120});
  ASSERT_TRUE(w);
  // A window created without WS_VISIBLE gets creation, size and move messages, but no show,
  // activation or focus messages.
  EXPECT_EQ(MessagesOf(w, kLifecycle),
            (std::vector<UINT>{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE}));
  Recorder::Get().Clear();
  ShowWindow(w, SW_SHOW);
  EXPECT_EQ(MessagesOf(w, kLifecycle),
            (std::vector<UINT>{WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED,
                               WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS}));
  EXPECT_EQ(GetFocus(), w);
  EXPECT_EQ(GetActiveWindow(), w);
  Recorder::Get().Clear();
  // Paint messages arrive only once the queue is pumped, not during ShowWindow.
  headless::PumpMessages();
  EXPECT_EQ(MessagesOf(w, kLifecycle), (std::vector<UINT>{WM_PAINT, WM_NCPAINT, WM_ERASEBKGND}));
}

TEST_F(WindowLifecycle, SizeAndMoveReportClientArea) {
  HWND w = MakeTop(WS_POPUP | WS_CAPTION, {10, 20, 210, 120});
  Recorder::Get().Clear();
  // The outer rectangle is 30,40 to 330,240. Its width of 300 loses 3 pixels of frame on each
  // side, leaving 294. The client's top-left is 33,43 plus the caption height.
  MoveWindow(w, 30, 40, 300, 200, TRUE);
  EXPECT_EQ(
      MessagesOf(w, {WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}),
      (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE,
                         WM_SIZE}));
  // Client: a 3-pixel dialog frame and the caption bar.
  const test::Received* size = nullptr;
  const test::Received* move = nullptr;
  // Keeps the last WM_SIZE and WM_MOVE in the log. Their lParam carries width and height, or
  // client x and y, in its low and high words.
  for (auto& m : Recorder::Get().log) {
    if (m.msg == WM_SIZE) size = &m;
    if (m.msg == WM_MOVE) move = &m;
  }
  ASSERT_TRUE(size && move);
  EXPECT_EQ(LOWORD(size->lparam), 300 - 6);
  EXPECT_EQ(HIWORD(size->lparam), 200 - 6 - GetSystemMetrics(SM_CYCAPTION));
  EXPECT_EQ(LOWORD(move->lparam), 33);
  EXPECT_EQ(HIWORD(move->lparam), 43 + GetSystemMetrics(SM_CYCAPTION));

  // A move alone keeps the size quiet.
  Recorder::Get().Clear();
  // SWP_NOSIZE keeps the 300 by 200 size, so only WM_MOVE follows.
  SetWindowPos(w, nullptr, 50, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_EQ(MessagesOf(w, {WM_MOVE, WM_SIZE}), (std::vector<UINT>{WM_MOVE}));
}

TEST_F(WindowLifecycle, DestroyGoesDownThenFreesBottomUp) {
  HWND top = MakeTop(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  HWND child = MakeChild(top, WS_VISIBLE, {0, 0, 50, 50});
  HWND grandchild = MakeChild(child, WS_VISIBLE, {0, 0, 10, 10});
  Recorder::Get().Clear();
  // WM_DESTROY goes top down, parent before children; WM_NCDESTROY then comes back up, grandchild
  // first and the top-level last.
  ASSERT_TRUE(DestroyWindow(top));
  std::vector<std::pair<HWND, UINT>> order;
  for (auto& m : Recorder::Get().log)
    if (m.msg == WM_DESTROY || m.msg == WM_NCDESTROY) order.push_back({m.hwnd, m.msg});
  std::vector<std::pair<HWND, UINT>> expected = {
      {top, WM_DESTROY},          {child, WM_DESTROY},   {grandchild, WM_DESTROY},
      {grandchild, WM_NCDESTROY}, {child, WM_NCDESTROY}, {top, WM_NCDESTROY}};
  EXPECT_EQ(order, expected);
  EXPECT_FALSE(IsWindow(top));
  EXPECT_FALSE(IsWindow(grandchild));
  // With every window gone, focus rests on nothing.
  EXPECT_EQ(GetFocus(), nullptr);
  // A destroyed handle is refused.
  EXPECT_FALSE(DestroyWindow(top));
}

TEST_F(WindowLifecycle, CreationRefusedByTheWindowLeavesNothing) {
  // Answers WM_CREATE with -1, which makes creation fail. The handler returns false for every
  // other message.
  Recorder::Get().handler = [](HWND, UINT msg, WPARAM, LPARAM, LRESULT* r) {
    if (msg != WM_CREATE) return false;
    *r = -1;
    return true;
  };
  EXPECT_EQ(MakeTop(WS_POPUP, {0, 0, 10, 10}), nullptr);
  // The refused window must not remain in the desktop's child list.
  EXPECT_EQ(GetWindow(GetDesktopWindow(), GW_CHILD), nullptr);
  // An unregistered class fails before any window exists.
  EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                            nullptr),
            nullptr);
}

TEST_F(WindowLifecycle, FramesFollowTheStyle) {
  struct Case {
    DWORD style, ex_style;
    RECT client; // for a 200 x 100 window
  } cases[] = {
      {WS_POPUP, 0, {0, 0, 200, 100}},
      {WS_POPUP | WS_BORDER, 0, {0, 0, 198, 98}},
      {WS_POPUP | WS_DLGFRAME, 0, {0, 0, 194, 94}},
      {WS_POPUP | DS_MODALFRAME, 0, {0, 0, 194, 94}},
      {WS_POPUP | WS_CAPTION, 0, {0, 0, 194, 94 - 19}},
      {WS_POPUP | WS_BORDER | WS_VSCROLL | WS_HSCROLL, 0, {0, 0, 198 - 16, 98 - 16}},
      {WS_POPUP, WS_EX_CLIENTEDGE, {0, 0, 196, 96}},
  };
  // Each row is a 200 by 100 window. A border takes 1 pixel a side (198 by 98), a dialog or modal
  // frame takes 3 (194 by 94), and a client edge takes 2 (196 by 96). The caption takes its height
  // off the bottom, and each scroll bar takes 16 off the client.
  for (const Case& c : cases) {
    HWND w = MakeTop(c.style, {0, 0, 200, 100}, "", c.ex_style);
    RECT r;
    GetClientRect(w, &r);
    EXPECT_EQ(r.right, c.client.right) << std::hex << c.style;
    EXPECT_EQ(r.bottom, c.client.bottom) << std::hex << c.style;
    DestroyWindow(w);
  }
}

// Dropping the caption bar shows at the next size or position change, not before.
TEST_F(WindowLifecycle, StyleChangeTakesEffectAtNextMove) {
  HWND w = MakeTop(WS_POPUP | WS_CAPTION | DS_MODALFRAME, {0, 0, 200, 100});
  RECT before, after;
  GetClientRect(w, &before);
  LONG style = GetWindowLongA(w, GWL_STYLE);
  // The caption is replaced by a dialog frame of the same 3-pixel width. The client rectangle
  // keeps its old size until the frame is recalculated.
  SetWindowLongA(w, GWL_STYLE, (style & ~WS_CAPTION) | WS_DLGFRAME);
  GetClientRect(w, &after);
  EXPECT_EQ(after.bottom, before.bottom);
  // Shrinking the window by the caption height, which is now gone from the frame, leaves the
  // client as before in both directions.
  SetWindowPos(w, nullptr, 0, 0, 200, 100 - GetSystemMetrics(SM_CYCAPTION),
               SWP_NOMOVE | SWP_NOZORDER);
  GetClientRect(w, &after);
  EXPECT_EQ(after.bottom, before.bottom);
  EXPECT_EQ(after.right, before.right);
}

TEST_F(WindowLifecycle, TreeQueriesAndCoordinates) {
  HWND owner = MakeTop(WS_POPUP | WS_BORDER | WS_VISIBLE, {100, 50, 300, 250});
  HWND a = MakeChild(owner, WS_VISIBLE, {10, 10, 60, 30}, 7);
  HWND b = MakeChild(owner, WS_VISIBLE, {10, 40, 60, 60}, 8);
  HWND popup = CreateWindowExA(0, test::kRecorderClass, "p", WS_POPUP, 0, 0, 10, 10, a, nullptr,
                               nullptr, nullptr);
  EXPECT_EQ(GetParent(a), owner);
  EXPECT_EQ(GetWindow(owner, GW_CHILD), a);
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
  EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), nullptr);
  EXPECT_EQ(GetWindow(popup, GW_OWNER), owner); // a child cannot own: its top-level does
  EXPECT_EQ(GetParent(popup), owner);
  EXPECT_EQ(GetDlgItem(owner, 8), b);
  EXPECT_TRUE(IsChild(owner, b));

  // For b's client origin: the owner at 100,50, plus its 1-pixel border, plus b's offset of 10,40,
  // gives 111,91. Since a's origin is 111,61, the same point is 0,30 in a. The bottom of a on the
  // screen is 50+1+30=81.
  POINT p{0, 0};
  ClientToScreen(b, &p);
  EXPECT_EQ(p.x, 100 + 1 + 10);
  EXPECT_EQ(p.y, 50 + 1 + 40);
  ScreenToClient(a, &p);
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 30);
  RECT r;
  GetWindowRect(a, &r);
  EXPECT_EQ(r.left, 111);
  EXPECT_EQ(r.bottom, 81);

  EXPECT_TRUE(IsWindowVisible(a));
  // IsWindowVisible also looks at the ancestors, so hiding the owner hides a.
  ShowWindow(owner, SW_HIDE);
  EXPECT_FALSE(IsWindowVisible(a));
}

TEST_F(WindowLifecycle, TextClassAndLongs) {
  HWND w = MakeTop(WS_POPUP, {0, 0, 10, 10}, "\xD2\xE5\xF1\xF2"); // "Тест" in cp1251
  char buf[8];
  EXPECT_EQ(GetWindowTextLengthA(w), 4);
  EXPECT_EQ(GetWindowTextA(w, buf, 3), 2); // cut to the buffer, zero-terminated
  EXPECT_STREQ(buf, "\xD2\xE5");
  SetWindowTextA(w, "Test");
  GetWindowTextA(w, buf, sizeof buf);
  EXPECT_STREQ(buf, "Test");
  // The 8-byte buffer holds the 7 characters of the class name and its terminator.
  GetClassNameA(w, buf, sizeof buf);
  EXPECT_STREQ(buf, "TestRec");

  SetWindowLongA(w, GWL_USERDATA, 1234);
  EXPECT_EQ(GetWindowLongA(w, GWL_USERDATA), 1234);
  // EnableWindow returns whether the window was disabled before: FALSE the first time, nonzero
  // once WS_DISABLED is set.
  EXPECT_EQ(EnableWindow(w, FALSE), FALSE);
  EXPECT_TRUE(GetWindowLongA(w, GWL_STYLE) & WS_DISABLED);
  EXPECT_NE(EnableWindow(w, TRUE), FALSE);
}

// Subclassing through GWL_WNDPROC: the token GetWindowLongA hands out calls the old procedure.
LONG g_old_proc = 0;
int g_subclass_calls = 0;
LRESULT CALLBACK Subclass(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_USER + 5) ++g_subclass_calls;
  // Forwards every message, counted or not, so the recorder still logs it.
  return CallWindowProcA(reinterpret_cast<WNDPROC>(static_cast<LONG_PTR>(g_old_proc)), h, m, w, l);
}

TEST_F(WindowLifecycle, SubclassingChainsToTheOldProcedure) {
  HWND w = MakeTop(WS_POPUP, {0, 0, 10, 10});
  g_old_proc = GetWindowLongA(w, GWL_WNDPROC);
  SetWindowLongPtrA(w, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(Subclass));
  Recorder::Get().Clear();
  SendMessageA(w, WM_USER + 5, 0, 0);
  EXPECT_EQ(g_subclass_calls, 1);
  EXPECT_EQ(MessagesOf(w, {WM_USER + 5}).size(), 1u); // reached the recorder too
  // Putting the saved token back takes Subclass out of the chain, so the second send leaves the
  // count at 1.
  SetWindowLongA(w, GWL_WNDPROC, g_old_proc);
  SendMessageA(w, WM_USER + 5, 0, 0);
  EXPECT_EQ(g_subclass_calls, 1);
}

} // namespace
