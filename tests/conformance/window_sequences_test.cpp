// What a window procedure hears when windows are made, destroyed, shown, moved, activated,
// focused, enabled and clicked.
#include "conformance/conformance.h"
#include "conformance/sequence.h"

namespace conformance {
namespace {

using Windows = DesktopTest;

// WS_POPUP without WS_VISIBLE, so windows made with this style start hidden.
constexpr DWORD kPopup = WS_POPUP;

TEST_F(Windows, CreationOfAHiddenPopupSizesAndPlacesItOnce) {
  // RecorderProc names the window "new" from its WM_NCCREATE on, so its creation messages are
  // recorded without a call to Watch.
  HWND h = Top(kRecorderClass, kPopup, {50, 60, 250, 160});
  ASSERT_NE(h, nullptr);
  // The rect {50, 60, 250, 160} gives a width of 250 - 50 = 200 and a height of 160 - 60 = 100,
  // which WM_SIZE carries, and WM_MOVE carries its left and top corner.
  EXPECT_TRUE(Matches({{"new", WM_NCCREATE},
                       {"new", WM_CREATE},
                       {"new", WM_SHOWWINDOW, kAbsent},
                       {"new", WM_SIZE, kW | kL, SIZE_RESTORED, MAKELPARAM(200, 100)},
                       {"new", WM_MOVE, kL, 0, MAKELPARAM(50, 60)}}));
}

TEST_F(Windows, AChildIsAnnouncedToItsParentAfterItsCreation) {
  HWND top = Top(kRecorderClass, kPopup, {50, 60, 250, 160});
  Watch(top, "top");
  Log().clear();
  // The child's rect {10, 20, 60, 50} makes it 50 by 30. The parent's WM_PARENTNOTIFY packs
  // WM_CREATE with the id 7 and carries the child's handle, and it comes after the child's WM_MOVE
  // and before its WM_SHOWWINDOW.
  HWND child = Child(top, kRecorderClass, 0, {10, 20, 60, 50}, 7);
  ASSERT_NE(child, nullptr);
  EXPECT_TRUE(Matches(
      {{"new", WM_NCCREATE},
       {"new", WM_CREATE},
       {"new", WM_SIZE, kL, 0, MAKELPARAM(50, 30)},
       {"new", WM_MOVE, kL, 0, MAKELPARAM(10, 20)},
       {"top", WM_PARENTNOTIFY, kW | kL, MAKEWPARAM(WM_CREATE, 7), reinterpret_cast<LPARAM>(child)},
       {"new", WM_SHOWWINDOW, kW, TRUE}}));
}

// A hidden popup "top" with a child "child" (id 7), both recorded from now on.
class Destruction : public DesktopTest {
protected:
  void SetUp() override {
    DesktopTest::SetUp();
    top = Top(kRecorderClass, kPopup, {50, 60, 250, 160});
    child = Child(top, kRecorderClass, 0, {10, 20, 60, 50}, 7);
    // Watching after creation renames both windows from "new", and clearing the log drops their
    // creation messages.
    Watch(top, "top");
    Watch(child, "child");
    Log().clear();
  }
  HWND top = nullptr, child = nullptr;
};

TEST_F(Destruction, GoesParentFirstAndFinishesChildFirst) {
  EXPECT_TRUE(DestroyWindow(top));
  // Destroying the parent does not tell it about its child. WM_DESTROY runs from parent to child,
  // and WM_NCDESTROY from child to parent.
  EXPECT_TRUE(Matches({{"top", WM_PARENTNOTIFY, kAbsent},
                       {"top", WM_DESTROY},
                       {"child", WM_DESTROY},
                       {"child", WM_NCDESTROY},
                       {"top", WM_NCDESTROY}}));
  EXPECT_FALSE(IsWindow(child));
}

TEST_F(Destruction, OfAChildAloneIsToldToItsParentFirst) {
  EXPECT_TRUE(DestroyWindow(child));
  // The parent's notice, with WM_DESTROY and id 7, comes before the child hears its own
  // WM_DESTROY; a WM_SHOWWINDOW for the hiding may come or not.
  EXPECT_TRUE(Matches({{"top", WM_PARENTNOTIFY, kW | kL, MAKEWPARAM(WM_DESTROY, 7),
                        reinterpret_cast<LPARAM>(child)},
                       {"child", WM_SHOWWINDOW, kOptional},
                       {"child", WM_DESTROY},
                       {"child", WM_NCDESTROY}}));
}

TEST_F(Windows, ShowingActivatesAndFocusesHidingGivesBack) {
  HWND h = Top(kRecorderClass, kPopup, {50, 60, 250, 160});
  Watch(h, "top");
  Log().clear();
  // ShowWindow answers whether the window was visible before, and it was not.
  EXPECT_FALSE(ShowWindow(h, SW_SHOW));
  Pump();
  // Ours tells WM_WINDOWPOSCHANGED before the activation, the other side after it; the
  // documentation orders neither, and a program hears both before ShowWindow returns.
  EXPECT_TRUE(Matches({{"top", WM_SHOWWINDOW, kW | kL, TRUE, 0},
                       {"top", WM_WINDOWPOSCHANGING, kRepeated},
                       {"top", WM_WINDOWPOSCHANGED, kOptional},
                       {"top", WM_ACTIVATEAPP, kW | kOptional, TRUE},
                       {"top", WM_NCACTIVATE, kW, TRUE},
                       {"top", WM_ACTIVATE, kW, WA_ACTIVE},
                       {"top", WM_SETFOCUS},
                       {"top", WM_WINDOWPOSCHANGED, kOptional},
                       {"top", WM_SIZE, kAbsent},
                       {"top", WM_MOVE, kAbsent}}));
  // Both WM_WINDOWPOSCHANGED rows in the table are optional, so that either order passes. This
  // count checks that it did come, and came only once.
  int changed = 0;
  for (const Received& m : Log())
    changed += m.msg == WM_WINDOWPOSCHANGED;
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(GetActiveWindow(), h);
  EXPECT_EQ(GetFocus(), h);
  Log().clear();
  // TRUE, since the window was visible before the call.
  EXPECT_TRUE(ShowWindow(h, SW_HIDE));
  Pump();
  EXPECT_TRUE(Matches({{"top", WM_SHOWWINDOW, kW | kL, FALSE, 0},
                       {"top", WM_WINDOWPOSCHANGING},
                       {"top", WM_WINDOWPOSCHANGED},
                       {"top", WM_NCACTIVATE, kW, FALSE},
                       {"top", WM_ACTIVATE, kW, WA_INACTIVE},
                       {"top", WM_ACTIVATEAPP, kW | kOptional, FALSE},
                       {"top", WM_KILLFOCUS}}));
  EXPECT_FALSE(IsWindowVisible(h));
  EXPECT_NE(GetFocus(), h);
}

TEST_F(Windows, SetWindowPosReportsMoveAndSizeOnlyWhenTheyChange) {
  struct Row {
    const char* what;
    UINT flags;
    bool moves, sizes;
  } rows[] = {{"both", 0, true, true},
              {"no move", SWP_NOMOVE, false, true},
              {"no size", SWP_NOSIZE, true, false},
              {"neither", SWP_NOMOVE | SWP_NOSIZE, false, false}};
  // step gives each row its own target. For "no move", step 2 gives x 70, y 70, cx 208 and cy 104;
  // the window stays at left 50 and takes width 208.
  int step = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // A fresh window at the same starting rect for each row, so that a row's expectations do not
    // depend on the rows before it.
    HWND h = Top(kRecorderClass, kPopup, {50, 60, 250, 160});
    Watch(h, "top");
    Log().clear();
    ++step;
    int x = 50 + 10 * step, y = 60 + 5 * step, cx = 200 + 4 * step, cy = 100 + 2 * step;
    // SWP_NOZORDER and SWP_NOACTIVATE keep z-order and activation messages out of the record.
    EXPECT_TRUE(SetWindowPos(h, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | r.flags));
    Pump();
    // A part that the flags keep still must stay silent. When nothing changes the other side
    // leaves WM_WINDOWPOSCHANGED out; the documentation is silent, and ours tells it.
    EXPECT_TRUE(Matches(
        {{"top", WM_WINDOWPOSCHANGING},
         {"top", WM_WINDOWPOSCHANGED, r.moves || r.sizes ? kMsg : kOptional},
         r.moves ? Step{"top", WM_MOVE, kL, 0, MAKELPARAM(x, y)} : Step{"top", WM_MOVE, kAbsent},
         r.sizes ? Step{"top", WM_SIZE, kW | kL, SIZE_RESTORED, MAKELPARAM(cx, cy)}
                 : Step{"top", WM_SIZE, kAbsent}}));
    RECT rect;
    GetWindowRect(h, &rect);
    EXPECT_EQ(rect.left, r.moves ? x : 50);
    EXPECT_EQ(rect.right - rect.left, r.sizes ? cx : 200);
  }
}

TEST_F(Windows, AProcedureThatTakesWindowPosChangedHearsNoMoveOrSize) {
  HWND h = Top(kRecorderClass, kPopup, {50, 60, 250, 160});
  Watch(h, "top");
  // The hook answers WM_WINDOWPOSCHANGED itself, so DefWindowProcA never sees that message, and
  // DefWindowProcA's handling of it is where WM_MOVE and WM_SIZE come from. No Pump is needed,
  // because SetWindowPos sends its messages before it returns.
  SetAnswer([](HWND, UINT msg, WPARAM, LPARAM, LRESULT* r) {
    *r = 0;
    return msg == WM_WINDOWPOSCHANGED;
  });
  Log().clear();
  SetWindowPos(h, nullptr, 70, 80, 120, 90, SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_TRUE(Matches({{"top", WM_WINDOWPOSCHANGING},
                       {"top", WM_WINDOWPOSCHANGED},
                       {"top", WM_MOVE, kAbsent},
                       {"top", WM_SIZE, kAbsent}}));
}

TEST_F(Windows, ActivationPassesFromOneWindowToTheOther) {
  HWND a = ShownTop({100, 100, 300, 250});
  HWND b = Top(kRecorderClass, WS_OVERLAPPEDWINDOW, {400, 100, 600, 250});
  // SW_SHOWNA shows b without activating it, so a stays active, as the ASSERT checks.
  ShowWindow(b, SW_SHOWNA);
  Pump();
  ASSERT_EQ(GetActiveWindow(), a);
  Watch(a, "a");
  Watch(b, "b");
  Log().clear();
  // SetActiveWindow answers the window that was active before. Each WM_ACTIVATE's lParam names the
  // other window, and focus moves only after both windows have heard about the activation.
  EXPECT_EQ(SetActiveWindow(b), a);
  Pump();
  EXPECT_TRUE(Matches({{"a", WM_NCACTIVATE, kW, FALSE},
                       {"a", WM_ACTIVATE, kW | kL, WA_INACTIVE, reinterpret_cast<LPARAM>(b)},
                       {"b", WM_NCACTIVATE, kW, TRUE},
                       {"b", WM_ACTIVATE, kW | kL, WA_ACTIVE, reinterpret_cast<LPARAM>(a)},
                       {"a", WM_KILLFOCUS, kW, reinterpret_cast<WPARAM>(b)},
                       {"b", WM_SETFOCUS, kW, reinterpret_cast<WPARAM>(a)}}));
  EXPECT_EQ(GetActiveWindow(), b);
  EXPECT_EQ(GetFocus(), b);
}

TEST_F(Windows, FocusMovesBetweenChildrenAndAnswersThePreviousOne) {
  HWND top = ShownTop();
  HWND c1 = Child(top, kRecorderClass, 0, {10, 10, 60, 40}, 1);
  HWND c2 = Child(top, kRecorderClass, 0, {70, 10, 120, 40}, 2);
  Watch(top, "top");
  Watch(c1, "c1");
  Watch(c2, "c2");
  // The first call answers top, which held the focus. Moving focus between children then tells the
  // two children only, never their parent.
  EXPECT_EQ(SetFocus(c1), top);
  Log().clear();
  EXPECT_EQ(SetFocus(c2), c1);
  EXPECT_TRUE(Matches({{"c1", WM_KILLFOCUS, kW, reinterpret_cast<WPARAM>(c2)},
                       {"c2", WM_SETFOCUS, kW, reinterpret_cast<WPARAM>(c1)},
                       {"top", WM_KILLFOCUS, kAbsent},
                       {"top", WM_SETFOCUS, kAbsent}}));
  EXPECT_EQ(GetFocus(), c2);
  // SetFocus(NULL) takes the keyboard from every window.
  EXPECT_EQ(SetFocus(nullptr), c2);
  EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(Windows, DisablingCancelsModesThenTellsTheWindow) {
  HWND top = ShownTop();
  HWND c = Child(top, kRecorderClass, 0, {10, 10, 60, 40}, 1);
  Watch(c, "c");
  SetFocus(c);
  Log().clear();
  // EnableWindow answers whether the window was disabled before. Disabling the child that has the
  // focus also takes the focus away from it.
  EXPECT_FALSE(EnableWindow(c, FALSE)); // was enabled
  EXPECT_TRUE(Matches({{"c", WM_CANCELMODE}, {"c", WM_ENABLE, kW, FALSE}}));
  EXPECT_FALSE(IsWindowEnabled(c));
  EXPECT_NE(GetFocus(), c);
  Log().clear();
  EXPECT_TRUE(EnableWindow(c, FALSE)); // was disabled already: no change to tell
  // A repeated disable still cancels modes, but since nothing changes it sends no WM_ENABLE.
  // Re-enabling is the reverse: WM_ENABLE and no WM_CANCELMODE.
  EXPECT_TRUE(Matches({{"c", WM_CANCELMODE}, {"c", WM_ENABLE, kAbsent}}));
  Log().clear();
  EXPECT_TRUE(EnableWindow(c, TRUE));
  EXPECT_TRUE(Matches({{"c", WM_CANCELMODE, kAbsent}, {"c", WM_ENABLE, kW, TRUE}}));
}

// A click at (15, 25) in a child at (20, 30) of an active top level, recorded in both.
void ClickInChild(HWND top, HWND c) {
  Watch(top, "top");
  Watch(c, "c");
  Log().clear();
  ClickClient(c, 15, 25);
  // Pump delivers the posted mouse input before the caller reads the log.
  Pump();
}

TEST_F(Windows, AClickReachesTheChildUnderItInClientCoordinates) {
  HWND top = ShownTop();
  HWND c = Child(top, kRecorderClass, 0, {20, 30, 120, 90}, 1);
  ClickInChild(top, c);
  // A child is never the active window: it is asked at every press; its active top level,
  // which DefWindowProc asks in turn, does not activate again.
  EXPECT_TRUE(Matches({{"c", WM_MOUSEACTIVATE, kW | kL, reinterpret_cast<WPARAM>(top),
                        MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)},
                       {"top", WM_ACTIVATE, kAbsent},
                       {"top", WM_LBUTTONDOWN, kAbsent},
                       {"c", WM_LBUTTONDOWN, kW | kL, MK_LBUTTON, MAKELPARAM(15, 25)},
                       {"c", WM_LBUTTONUP, kW | kL, 0, MAKELPARAM(15, 25)}}));
}

TEST_F(Windows, AClickOnADisabledChildGoesToItsParent) {
  HWND top = ShownTop();
  HWND c = Child(top, kRecorderClass, 0, {20, 30, 120, 90}, 1);
  EnableWindow(c, FALSE);
  ClickInChild(top, c);
  // A disabled child passes the click to its parent, whose coordinates add the child's origin: 20
  // + 15 = 35 and 30 + 25 = 55.
  EXPECT_TRUE(Matches({{"c", WM_LBUTTONDOWN, kAbsent},
                       {"top", WM_LBUTTONDOWN, kW | kL, MK_LBUTTON, MAKELPARAM(35, 55)},
                       {"top", WM_LBUTTONUP, kW | kL, 0, MAKELPARAM(35, 55)}}));
}

TEST_F(Windows, AClickInAnInactiveWindowAsksTheChildThenTheParentToActivate) {
  HWND a = ShownTop({100, 100, 300, 250});
  HWND c = Child(a, kRecorderClass, 0, {20, 30, 120, 90}, 1);
  // Shown last, b is the active window, so a has to be activated by the click.
  HWND b = ShownTop({400, 100, 600, 250});
  ASSERT_EQ(GetActiveWindow(), b);
  Watch(a, "a");
  Watch(c, "c");
  Log().clear();
  ClickClient(c, 5, 5);
  Pump();
  // The child is asked first. DefWindowProc then asks a, the top level, which activates with
  // WA_CLICKACTIVE before the button reaches the child.
  EXPECT_TRUE(Matches({{"c", WM_MOUSEACTIVATE, kW | kL, reinterpret_cast<WPARAM>(a),
                        MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)},
                       {"a", WM_MOUSEACTIVATE, kW | kL, reinterpret_cast<WPARAM>(a),
                        MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)},
                       {"a", WM_ACTIVATE, kW, WA_CLICKACTIVE},
                       {"c", WM_LBUTTONDOWN, kW | kL, MK_LBUTTON, MAKELPARAM(5, 5)},
                       {"c", WM_LBUTTONUP}}));
  EXPECT_EQ(GetActiveWindow(), a);
}

// Global because the lambdas below capture nothing, so that they can convert to the plain function
// pointers SetAnswer and SetTimer take.
int g_ticks = 0;

TEST_F(Windows, ATimerTicksUntilKilledAndAProcTakesItsOwnTicks) {
  HWND top = ShownTop();
  Watch(top, "top");
  g_ticks = 0;
  // The hook answers false, so DefWindowProc still handles each message. The third tick kills
  // timer 7 by the id in wParam, and any fourth tick would break the three-row match.
  SetAnswer([](HWND h, UINT msg, WPARAM w, LPARAM, LRESULT* r) {
    if (msg == WM_TIMER && ++g_ticks == 3) KillTimer(h, w);
    return false;
  });
  Log().clear();
  EXPECT_EQ(SetTimer(top, 7, 20, nullptr), 7u);
  Pump();
  EXPECT_TRUE(Matches({{"top", WM_TIMER, kW | kL, 7, 0},
                       {"top", WM_TIMER, kW | kL, 7, 0},
                       {"top", WM_TIMER, kW | kL, 7, 0}}));
  // With a procedure the window never hears the tick: DispatchMessage calls the procedure.
  g_ticks = 0;
  Log().clear();
  // Given a procedure, DispatchMessage calls it with the tick rather than the window procedure, so
  // g_ticks counts the ticks and the window's log has none.
  EXPECT_EQ(SetTimer(top, 8, 20,
                     [](HWND h, UINT msg, UINT_PTR id, DWORD) {
                       if (msg == WM_TIMER && ++g_ticks == 2) KillTimer(h, id);
                     }),
            8u);
  Pump();
  EXPECT_EQ(g_ticks, 2);
  EXPECT_TRUE(Matches({{"top", WM_TIMER, kAbsent}}));
  EXPECT_FALSE(KillTimer(top, 8)); // killed already
}

} // namespace
} // namespace conformance
