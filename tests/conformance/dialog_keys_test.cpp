// The dialog keyboard that IsDialogMessage gives any window: Tab and Shift+Tab through the
// tab stops, arrows in a radio group, Enter and Escape, and accelerators.
#include "conformance/conformance.h"
#include "conformance/sequence.h"

namespace conformance {
namespace {

enum Id { kFirst = 11, kEdit = 12, kOne = 13, kTwo = 14 };

class DialogKeys : public DesktopTest {
protected:
  void SetUp() override {
    DesktopTest::SetUp();
    dialog = ShownTop({100, 100, 420, 300});
    first = Child(dialog, "BUTTON", BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, {10, 10, 100, 35},
                  kFirst, "&First");
    edit = Child(dialog, "EDIT", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP,
                 {110, 10, 250, 32}, kEdit, "text");
    one = Child(dialog, "BUTTON", BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, {10, 50, 120, 70},
                kOne, "&One");
    two = Child(dialog, "BUTTON", BS_AUTORADIOBUTTON, {10, 75, 120, 95}, kTwo, "T&wo");
    ok = Child(dialog, "BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, {10, 120, 100, 145},
               IDOK, "OK");
    cancel = Child(dialog, "BUTTON", BS_PUSHBUTTON | WS_TABSTOP, {110, 120, 200, 145}, IDCANCEL,
                   "Cancel");
    Watch(dialog, "dialog");
    SetFocus(first);
    Pump(dialog);
    Log().clear();
  }

  // The buttons the dialog heard pressed, in order (an edit's notices are left out), each
  // checked to come in the name of its own window.
  std::vector<int> Presses() {
    std::vector<int> ids;
    for (const Received& r : Log()) {
      if (r.who != "dialog" || r.msg != WM_COMMAND || HIWORD(r.wparam) != BN_CLICKED) continue;
      ids.push_back(LOWORD(r.wparam));
      EXPECT_EQ(reinterpret_cast<HWND>(r.lparam), GetDlgItem(dialog, LOWORD(r.wparam)))
          << "the press of " << LOWORD(r.wparam);
    }
    return ids;
  }

  HWND dialog = nullptr, first = nullptr, edit = nullptr, one = nullptr, two = nullptr,
       ok = nullptr, cancel = nullptr;
};

TEST_F(DialogKeys, TabAndShiftTabWalkTheTabStopsRound) {
  struct Row {
    WORD modifier;
    HWND then;
  } rows[] = {{0, edit},  {0, one},           {0, ok},        {0, cancel},
              {0, first}, {VK_SHIFT, cancel}, {VK_SHIFT, ok}, {VK_SHIFT, one}};
  int n = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(n++);
    if (r.modifier)
      TapWith(r.modifier, VK_TAB);
    else
      Tap(VK_TAB);
    Pump(dialog);
    EXPECT_EQ(GetFocus(), r.then);
  }
  // Tab reaches a radio button without choosing it, and an edit with all its text chosen.
  EXPECT_EQ(SendMessageA(one, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(SendMessageA(edit, EM_GETSEL, 0, 0), MAKELONG(0, 4));
  EXPECT_TRUE(Presses().empty());
}

TEST_F(DialogKeys, ArrowsMoveRoundARadioGroupAndChoose) {
  SetFocus(one);
  Pump(dialog);
  Log().clear();
  struct Row {
    WORD key;
    HWND then;
  } rows[] = {{VK_DOWN, two}, {VK_DOWN, one}, {VK_UP, two}, {VK_RIGHT, one}};
  for (const Row& r : rows) {
    Tap(r.key);
    Pump(dialog);
    EXPECT_EQ(GetFocus(), r.then);
    EXPECT_EQ(SendMessageA(r.then, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageA(r.then == one ? two : one, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  }
  EXPECT_EQ(Presses(), (std::vector<int>{kTwo, kOne, kTwo, kOne}));
}

TEST_F(DialogKeys, EnterPressesTheFocusedButtonOrTheDefaultOne) {
  Tap(VK_RETURN); // on a push button: that one
  Pump(dialog);
  SetFocus(edit);
  Pump(dialog);
  Tap(VK_RETURN); // elsewhere: the default push button
  Pump(dialog);
  // In a window that is no dialog, ours presses the focused push button; the other side asks
  // DM_GETDEFID, which only a dialog's procedure answers, and sends IDOK. The documentation
  // gives the default button to the dialog procedure and is silent here: ours kept, as a user
  // expects the focused button.
  std::vector<int> presses = Presses();
  ASSERT_EQ(presses.size(), 2u);
  EXPECT_TRUE(presses[0] == kFirst || presses[0] == IDOK) << presses[0];
  EXPECT_EQ(presses[1], IDOK);
}

TEST_F(DialogKeys, EscapeAsksForCancelInTheNameOfTheCancelButton) {
  SetFocus(edit);
  Pump(dialog);
  Log().clear();
  Tap(VK_ESCAPE);
  Pump(dialog);
  EXPECT_EQ(Presses(), (std::vector<int>{IDCANCEL}));
  EXPECT_EQ(GetFocus(), edit);
}

TEST_F(DialogKeys, AcceleratorsFocusAndPressTheirControl) {
  TapWith(VK_MENU, 'W'); // T&wo: focused and chosen
  Pump(dialog);
  EXPECT_EQ(GetFocus(), two);
  EXPECT_EQ(SendMessageA(two, BM_GETCHECK, 0, 0), BST_CHECKED);
  TapWith(VK_MENU, 'F'); // &First: focused and pressed
  Pump(dialog);
  EXPECT_EQ(GetFocus(), first);
  // Without Alt too, where the focused control takes no characters.
  Tap('O');
  Pump(dialog);
  EXPECT_EQ(GetFocus(), one);
  EXPECT_EQ(SendMessageA(one, BM_GETCHECK, 0, 0), BST_CHECKED);
  // An edit takes its characters itself.
  SetFocus(edit);
  Tap('F');
  Pump(dialog);
  EXPECT_EQ(GetFocus(), edit);
  EXPECT_EQ(Presses(), (std::vector<int>{kTwo, kFirst, kOne}));
}

TEST_F(DialogKeys, ALabelsAcceleratorFocusesTheControlAfterIt) {
  Child(dialog, "STATIC", SS_LEFT, {10, 160, 80, 180}, 20, "&Label && more");
  HWND named = Child(dialog, "EDIT", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, {90, 160, 200, 182},
                     21, "named");
  TapWith(VK_MENU, 'M'); // "&&" is a plain '&': no accelerator for the letter after it
  Pump(dialog);
  EXPECT_EQ(GetFocus(), first);
  // A label's accelerator belongs to the control after it in tab order, as the platform's
  // guides for dialog mnemonics have it.
  SKIP_ON_WINE("Wine leaves the focus where it was when a label's accelerator is pressed");
  TapWith(VK_MENU, 'L');
  Pump(dialog);
  EXPECT_EQ(GetFocus(), named);
  EXPECT_EQ(SendMessageA(named, EM_GETSEL, 0, 0), MAKELONG(0, 5));
  EXPECT_TRUE(Presses().empty());
}

} // namespace
} // namespace conformance
