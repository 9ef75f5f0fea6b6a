// Mouse and keyboard routing: hit testing, capture, focus, key state and characters.
#include <gtest/gtest.h>
#include <windowsx.h>

#include "recorder.h"

using test::MakeChild;
using test::MakeTop;
using test::MessagesOf;
using test::Recorder;

namespace {

class Input : public ::testing::Test {
protected:
  // Runs before each test so every test starts from what test::FreshDesktop sets up, not from
  // windows, focus or log entries left by an earlier test.
  void SetUp() override { test::FreshDesktop(); }
  // Walks the whole recorder log and overwrites found on every match, so the result is the latest
  // message of that kind for that window, or nullptr when there is none.
  const test::Received* Last(HWND h, UINT msg) {
    const test::Received* found = nullptr;
    for (auto& m : Recorder::Get().log)
      if (m.hwnd == h && m.msg == msg) found = &m;
    return found;
  }
};

// WM_NCHITTEST takes screen coordinates packed by MAKELPARAM. The window spans 100,100 to 300,250:
// 101,150 is the one-pixel left border, 150,110 is in the caption band, 290 is in the vertical bar
// beside the right border, 240 is in the horizontal bar above the bottom border, and 50,50 lies
// outside the window.
TEST_F(Input, DefaultHitTestNamesTheFrameParts) {
  HWND w =
      MakeTop(WS_POPUP | WS_CAPTION | WS_VSCROLL | WS_HSCROLL | WS_VISIBLE, {100, 100, 300, 250});
  struct {
    POINT p;
    LRESULT hit;
  } cases[] = {
      {{150, 150}, HTCLIENT},  {{150, 110}, HTCAPTION}, {{101, 150}, HTBORDER},
      {{290, 150}, HTVSCROLL}, {{150, 240}, HTHSCROLL}, {{50, 50}, HTNOWHERE},
  };
  // Each failure prints its point, so it is clear which case went wrong.
  for (auto& c : cases)
    EXPECT_EQ(SendMessageA(w, WM_NCHITTEST, 0, MAKELPARAM(c.p.x, c.p.y)), c.hit)
        << c.p.x << "," << c.p.y;
}

// With the one-pixel WS_BORDER, the top window's client origin is at screen 101,101. The child
// sits at client 20,20, so its own origin is at screen 121,121.
TEST_F(Input, MouseGoesToTheWindowUnderThePointInClientCoordinates) {
  HWND top = MakeTop(WS_POPUP | WS_BORDER | WS_VISIBLE, {100, 100, 300, 300});
  HWND child = MakeChild(top, WS_VISIBLE, {20, 20, 80, 80});
  headless::PumpMessages();
  Recorder::Get().Clear();
  // Shift is held before the press, so the button message's wparam must carry MK_SHIFT as well as
  // MK_LBUTTON.
  headless::KeyDown(VK_SHIFT);
  headless::MouseDown({131, 141});
  headless::PumpMessages();
  auto* down = Last(child, WM_LBUTTONDOWN);
  ASSERT_TRUE(down);
  // Client coordinates of the child: 131-101-20 = 10 and 141-101-20 = 20.
  EXPECT_EQ(GET_X_LPARAM(down->lparam), 131 - 101 - 20);
  EXPECT_EQ(GET_Y_LPARAM(down->lparam), 141 - 101 - 20);
  EXPECT_EQ(down->wparam, static_cast<WPARAM>(MK_LBUTTON | MK_SHIFT));
  EXPECT_TRUE(GetKeyState(VK_LBUTTON) & 0x8000);

  // Captured, the mouse keeps going to the child even outside it.
  SetCapture(child);
  // The point 250,250 lies outside the child, which covers screen 121..181. Under capture, the
  // release still reaches the child, at x 250-121 = 129.
  headless::MouseMove({250, 250});
  headless::MouseUp({250, 250});
  headless::PumpMessages();
  auto* up = Last(child, WM_LBUTTONUP);
  ASSERT_TRUE(up);
  EXPECT_EQ(GET_X_LPARAM(up->lparam), 250 - 121);
  ReleaseCapture();
  // The second argument 1 yields WM_RBUTTONDOWN, as the checks below show. With capture released,
  // the window under the point gets the press again.
  headless::MouseDown({250, 250}, 1);
  headless::PumpMessages();
  EXPECT_TRUE(Last(top, WM_RBUTTONDOWN));
  EXPECT_FALSE(Last(child, WM_RBUTTONDOWN));
}

TEST_F(Input, TransparentChildPassesThePointToItsParentAndDisabledWindowsGetNothing) {
  HWND top = MakeTop(WS_POPUP | WS_VISIBLE, {0, 0, 200, 200});
  HWND label = MakeChild(top, WS_VISIBLE, {10, 10, 100, 30});
  // Only the label's hit test is answered, with HTTRANSPARENT. Returning false for everything else
  // leaves other messages to the recorder's normal handling.
  Recorder::Get().handler = [label](HWND h, UINT msg, WPARAM, LPARAM, LRESULT* r) {
    if (h != label || msg != WM_NCHITTEST) return false;
    *r = HTTRANSPARENT;
    return true;
  };
  Recorder::Get().Clear();
  // The point 20,20 is inside the label (10..100, 10..30). The transparent answer sends both
  // halves of the click to top instead.
  headless::Click({20, 20});
  headless::PumpMessages();
  EXPECT_TRUE(MessagesOf(label, {WM_LBUTTONDOWN}).empty());
  EXPECT_EQ(MessagesOf(top, {WM_LBUTTONDOWN, WM_LBUTTONUP}),
            (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));

  Recorder::Get().Clear();
  // Once top is disabled, a press anywhere over it produces no button message at all.
  EnableWindow(top, FALSE);
  headless::Click({150, 150});
  headless::PumpMessages();
  EXPECT_TRUE(MessagesOf(top, {WM_LBUTTONDOWN}).empty());
}

// The window answers HTCAPTION for its client area, as a form dragged by its background does.
TEST_F(Input, PressOnCaptionMovesTheWindowWhileTheButtonIsHeld) {
  // The dialog frame adds a border, so this window's client origin is not its window origin. The
  // arithmetic further down uses 3 pixels.
  HWND top = MakeTop(WS_POPUP | WS_DLGFRAME | WS_VISIBLE, {100, 100, 300, 200});
  HWND button = MakeChild(top, WS_VISIBLE, {150, 50, 190, 90});
  // DefWindowProcA answers first, and only HTCLIENT is turned into HTCAPTION. Frame answers pass
  // through unchanged. The child gets its own WM_NCHITTEST, which this handler ignores.
  Recorder::Get().handler = [top](HWND h, UINT msg, WPARAM w, LPARAM l, LRESULT* r) {
    if (h != top || msg != WM_NCHITTEST) return false;
    LRESULT hit = DefWindowProcA(h, msg, w, l);
    *r = hit == HTCLIENT ? HTCAPTION : hit;
    return true;
  };
  // The button is pressed at 120,120 and released at 170,160, a move of +50,+40. The window goes
  // from 100,100 to 150,140, and its right edge from 300 to 350. The middle move checks that
  // tracking follows each step.
  headless::MouseMove({120, 120});
  headless::MouseDown({120, 120});
  headless::MouseMove({130, 125});
  headless::MouseMove({170, 160});
  headless::MouseUp({170, 160});
  headless::MouseMove({300, 300}); // after the release the window stays
  headless::PumpMessages();
  RECT r;
  GetWindowRect(top, &r);
  EXPECT_EQ(r.left, 150);
  EXPECT_EQ(r.top, 140);
  EXPECT_EQ(r.right, 350);
  EXPECT_TRUE(MessagesOf(top, {WM_LBUTTONDOWN}).empty()); // the press went to the frame

  // A child of its own still gets its clicks.
  headless::Click({150 + 3 + 160, 140 + 3 + 60});
  headless::PumpMessages();
  EXPECT_EQ(MessagesOf(button, {WM_LBUTTONDOWN}).size(), 1u);
  GetWindowRect(top, &r);
  EXPECT_EQ(r.left, 150);
}

TEST_F(Input, DraggingASizingFrameMovesItsSideOrCornerDownToTheSmallestSize) {
  // A thick frame gives sizing hits. The cases show that a corner zone reaches along each side:
  // 101,115 is still HTTOPLEFT while 101,125 is plain HTLEFT.
  HWND top = MakeTop(WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_VISIBLE, {100, 100, 400, 300});
  struct {
    POINT p;
    LRESULT hit;
  } hits[] = {
      {{101, 200}, HTLEFT},        {{398, 200}, HTRIGHT},       {{250, 101}, HTTOP},
      {{250, 298}, HTBOTTOM},      {{101, 101}, HTTOPLEFT},     {{101, 115}, HTTOPLEFT},
      {{115, 101}, HTTOPLEFT},     {{398, 101}, HTTOPRIGHT},    {{101, 298}, HTBOTTOMLEFT},
      {{398, 285}, HTBOTTOMRIGHT}, {{385, 298}, HTBOTTOMRIGHT}, {{101, 125}, HTLEFT},
      {{250, 110}, HTCAPTION},
  };
  for (auto& c : hits)
    EXPECT_EQ(SendMessageA(top, WM_NCHITTEST, 0, MAKELPARAM(c.p.x, c.p.y)), c.hit)
        << c.p.x << "," << c.p.y;

  // The first move places the pointer where the press should start. The move after the release
  // must leave the new size alone.
  auto drag = [](POINT from, POINT to) {
    headless::MouseMove(from);
    headless::MouseDown(from);
    headless::MouseMove({(from.x + to.x) / 2, (from.y + to.y) / 2});
    headless::MouseMove(to);
    headless::MouseUp(to);
    headless::MouseMove({to.x + 30, to.y + 30}); // after the release the size stays
    headless::PumpMessages();
  };
  // The rectangle is returned as a vector so a whole rectangle can be compared in one EXPECT_EQ.
  auto rect = [top] {
    RECT r{};
    GetWindowRect(top, &r);
    return std::vector<LONG>{r.left, r.top, r.right, r.bottom};
  };
  Recorder::Get().Clear();
  // Pulling the bottom-right corner by +50,+40 moves the right edge from 400 to 450 and the bottom
  // from 300 to 340, while left and top stay.
  drag({398, 298}, {448, 338});
  EXPECT_EQ(rect(), (std::vector<LONG>{100, 100, 450, 340}));
  const test::Received* size = Last(top, WM_SIZE);
  ASSERT_TRUE(size);
  RECT client{};
  GetClientRect(top, &client);
  // WM_SIZE packs the client width and height into lparam. With a 4-pixel frame on each side, the
  // width is 350-8.
  EXPECT_EQ(size->lparam, MAKELPARAM(client.right, client.bottom));
  EXPECT_EQ(client.right, 350 - 2 * 4);
  EXPECT_TRUE(MessagesOf(top, {WM_LBUTTONDOWN}).empty()); // the press went to the frame
  EXPECT_EQ(MessagesOf(top, {WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}),
            (std::vector<UINT>{WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}));

  // The left side dragged past the right one stops where the window is smallest.
  drag({101, 200}, {600, 200});
  EXPECT_EQ(rect(), (std::vector<LONG>{450 - 112, 100, 450, 340}));
  drag({400, 101}, {400, 500});
  // The top edge is pulled down past the bottom. The height stops at 19+2*4 = 27, so top = 340-27
  // = 313.
  EXPECT_EQ(rect()[1], 340 - (19 + 2 * 4));
}

TEST_F(Input, KeysGoToTheFocusWindowAndTranslateToCharacters) {
  HWND top = MakeTop(WS_POPUP | WS_VISIBLE, {0, 0, 200, 200});
  HWND edit = MakeChild(top, WS_VISIBLE, {10, 10, 100, 30});
  SetFocus(edit);
  EXPECT_EQ(GetFocus(), edit);
  Recorder::Get().Clear();
  // PressKey(vk, ch) yields WM_KEYDOWN, WM_CHAR, WM_KEYUP, as the expected sequence below shows.
  headless::PressKey('A', 'a');
  headless::PressKey(VK_RETURN, '\r');
  headless::PressKey(0xDE, 0xFD); // a Cyrillic letter typed as its cp1251 byte
  headless::PumpMessages();
  EXPECT_EQ(MessagesOf(edit, {WM_KEYDOWN, WM_CHAR, WM_KEYUP}),
            (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_KEYDOWN, WM_CHAR, WM_KEYUP,
                               WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
  std::vector<WPARAM> chars;
  for (auto& m : Recorder::Get().log)
    if (m.msg == WM_CHAR) chars.push_back(m.wparam);
  // The character byte 0xFD arrives in wparam as 0xFD, unchanged.
  EXPECT_EQ(chars, (std::vector<WPARAM>{'a', '\r', 0xFD}));
  EXPECT_TRUE(MessagesOf(top, {WM_KEYDOWN}).empty());

  // Alt turns keys and characters into their system variants.
  Recorder::Get().Clear();
  // Alt is held around S. Alt and S each give WM_SYSKEYDOWN and WM_SYSKEYUP, and S gives
  // WM_SYSCHAR.
  headless::PressKeyWith(VK_MENU, 'S', 's');
  headless::PumpMessages();
  EXPECT_EQ(
      MessagesOf(edit, {WM_SYSKEYDOWN, WM_SYSCHAR, WM_SYSKEYUP}),
      (std::vector<UINT>{WM_SYSKEYDOWN, WM_SYSKEYDOWN, WM_SYSCHAR, WM_SYSKEYUP, WM_SYSKEYUP}));
  EXPECT_FALSE(GetKeyState(VK_MENU) & 0x8000);

  // Focus changes are announced to both sides.
  Recorder::Get().Clear();
  // The checks follow without pumping, so WM_KILLFOCUS and WM_SETFOCUS must be sent during
  // SetFocus itself.
  SetFocus(top);
  EXPECT_EQ(MessagesOf(edit, {WM_KILLFOCUS}).size(), 1u);
  EXPECT_EQ(MessagesOf(top, {WM_SETFOCUS}).size(), 1u);
}

// The window created last becomes active, here b.
TEST_F(Input, ClickActivatesAnInactiveTopLevelWindow) {
  HWND a = MakeTop(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  HWND b = MakeTop(WS_POPUP | WS_VISIBLE, {200, 0, 300, 100});
  EXPECT_EQ(GetActiveWindow(), b);
  headless::Click({50, 50});
  headless::PumpMessages();
  EXPECT_EQ(GetActiveWindow(), a);
  EXPECT_EQ(GetFocus(), a);
  // GW_HWNDFIRST from b returns the topmost sibling, which must now be a.
  EXPECT_EQ(GetWindow(b, GW_HWNDFIRST), a); // raised to the top
}

TEST_F(Input, SecondQuickClickIsADoubleClickForClassesThatAskForIt) {
  // The function-local static registers the class only once, even when the test runs repeatedly in
  // one process. RecorderProc logs this class's messages like all the others.
  static ATOM atom = [] {
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = test::RecorderProc;
    wc.lpszClassName = "TestDoubleClicks";
    return RegisterClassA(&wc);
  }();
  ASSERT_TRUE(atom);
  HWND plain = MakeTop(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  HWND dbl = CreateWindowExA(0, "TestDoubleClicks", "", WS_POPUP | WS_VISIBLE, 200, 0, 100, 100,
                             nullptr, nullptr, nullptr, nullptr);
  const std::vector<UINT> buttons = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK};
  // Each window gets two clicks 100 ms apart, one pixel apart, and then a third click 700 ms after
  // the second. Only the CS_DBLCLKS class turns the second press into WM_LBUTTONDBLCLK, and the
  // third click is too late to count.
  for (HWND h : {plain, dbl}) {
    POINT p{h == plain ? 50 : 250, 50};
    headless::Click(p);
    headless::AdvanceTime(100);
    headless::Click({p.x + 1, p.y});
    headless::AdvanceTime(100);
    headless::PumpMessages();
    headless::AdvanceTime(600); // too slow for a third
    headless::Click(p);
    headless::PumpMessages();
  }
  EXPECT_EQ(MessagesOf(plain, buttons),
            (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP,
                               WM_LBUTTONDOWN, WM_LBUTTONUP}));
  EXPECT_EQ(MessagesOf(dbl, buttons),
            (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP,
                               WM_LBUTTONDOWN, WM_LBUTTONUP}));
}

// While a modal box disables its owner, a press on the owner brings the box forward.
TEST_F(Input, PressOnDisabledOwnerActivatesItsEnabledPopup) {
  HWND owner = MakeTop(WS_POPUP | WS_VISIBLE, {0, 0, 300, 300});
  // For a WS_POPUP, the parent argument makes owner the box's owner.
  HWND box = CreateWindowExA(0, test::kRecorderClass, "box", WS_POPUP | WS_VISIBLE, 100, 100, 50,
                             50, owner, nullptr, nullptr, nullptr);
  EnableWindow(owner, FALSE);
  SetActiveWindow(owner);
  Recorder::Get().Clear();
  // The point 10,10 is on the owner and outside the box (100..150). Because the owner is disabled,
  // the press activates the box and delivers nothing to the owner.
  headless::Click({10, 10});
  headless::PumpMessages();
  EXPECT_EQ(GetActiveWindow(), box);
  EXPECT_TRUE(MessagesOf(owner, {WM_LBUTTONDOWN}).empty());
}

TEST_F(Input, FocusNeverStaysInAnInactiveWindow) {
  HWND a = MakeTop(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  HWND edit = MakeChild(a, WS_VISIBLE, {10, 10, 50, 30});
  SetFocus(edit);
  // Creating and activating b moves focus out of a's edit. The edit gets WM_KILLFOCUS, and the
  // focus lands on b.
  HWND b = MakeTop(WS_POPUP | WS_VISIBLE, {200, 0, 300, 100});
  EXPECT_EQ(GetFocus(), b);
  EXPECT_EQ(MessagesOf(edit, {WM_KILLFOCUS}).size(), 1u);
  // A window that answers WM_ACTIVATE itself and takes no focus leaves none.
  Recorder::Get().handler = [a](HWND h, UINT msg, WPARAM, LPARAM, LRESULT* r) {
    // Answering WM_ACTIVATE without DefWindowProcA skips the default step that would set the
    // focus, so a becomes active with no focus at all.
    if (h != a || msg != WM_ACTIVATE) return false;
    *r = 0;
    return true;
  };
  SetActiveWindow(a);
  EXPECT_EQ(GetFocus(), nullptr);
  // With no focus window, the key goes to the active window, a, as WM_SYSKEYDOWN.
  headless::PressKey('Q');
  headless::PumpMessages();
  EXPECT_EQ(MessagesOf(a, {WM_SYSKEYDOWN}).size(), 1u); // no focus: the active window hears it
}

} // namespace
