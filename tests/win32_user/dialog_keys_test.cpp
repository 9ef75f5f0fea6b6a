// Keyboard navigation of a dialog-like window: Tab order, radio groups, default button,
// Escape and accelerators, with WM_GETDLGCODE respected.
#include <gtest/gtest.h>

#include <string>

#include "recorder.h"

using test::MakeTop;
using test::Recorder;

namespace {

// Minimal stand-ins for button-like and label-like controls: just enough to answer the
// dialog keyboard (WM_GETDLGCODE, BM_CLICK) the way the real controls do.
enum Kind { kPush = 0, kDefPush = 1, kCheck = 3, kRadio = 9, kLabel = 100, kEdit = 101 };

LRESULT CALLBACK FakeControl(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  // The first extra slot holds the Kind that Add stores after creation, and the second holds the
  // check state that BM_GETCHECK reports and BM_CLICK changes; cbWndExtra = 8 in SetUp makes room
  // for both.
  int kind = static_cast<int>(GetWindowLongA(h, 0));
  switch (msg) {
  case WM_GETDLGCODE:
    switch (kind) {
    case kPush:
      return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case kDefPush:
      return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    // Reporting DLGC_RADIOBUTTON is what lets the arrow keys move inside a radio group and click
    // the button they land on.
    case kRadio:
      return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case kLabel:
      return DLGC_STATIC;
    // DLGC_WANTCHARS keeps plain letters typed into this control instead of treating them as
    // accelerators, and DLGC_WANTARROWS keeps the arrows from moving the focus.
    case kEdit:
      return DLGC_WANTCHARS | DLGC_WANTARROWS;
    default:
      return DLGC_BUTTON;
    }
  case BM_GETCHECK:
    return GetWindowLongA(h, 4);
  case BM_CLICK: {
    // A check box flips between 0 and 1 on each click, which is how the accelerator test sees a
    // toggle.
    if (kind == kCheck) SetWindowLongA(h, 4, !GetWindowLongA(h, 4));
    if (kind == kRadio) {
      // Every kRadio sibling under the same parent is set to checked only if it is the clicked
      // one, whatever group it is in, so exactly one radio reads 1 afterwards.
      for (HWND s = GetWindow(h, GW_HWNDFIRST); s; s = GetWindow(s, GW_HWNDNEXT))
        if (GetWindowLongA(s, 0) == kRadio) SetWindowLongA(s, 4, s == h);
    }
    // The parent hears BN_CLICKED with the control ID, and Commands reads that ID back from the
    // recorder log.
    SendMessageA(GetParent(h), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(h), BN_CLICKED),
                 reinterpret_cast<LPARAM>(h));
    return 0;
  }
  }
  return DefWindowProcA(h, msg, wp, lp);
}

class DialogKeys : public ::testing::Test {
protected:
  void SetUp() override {
    test::FreshDesktop();
    // The class is registered once per process; if registration fails, the flag stays false and
    // the next SetUp tries again.
    static bool registered = false;
    if (!registered) {
      WNDCLASSA wc{};
      wc.lpfnWndProc = FakeControl;
      wc.cbWndExtra = 8;
      wc.lpszClassName = "FakeControl";
      registered = RegisterClassA(&wc) != 0;
    }
    dlg = MakeTop(WS_POPUP | WS_DLGFRAME | WS_VISIBLE, {0, 0, 300, 300});
  }

  // The id is both the control ID and the row, so each control sits id * 20 pixels down; the kind
  // is written into the first extra slot only after CreateWindowExA returns.
  HWND Add(Kind kind, int id, const char* text, DWORD style) {
    HWND h =
        CreateWindowExA(0, "FakeControl", text, WS_CHILD | WS_VISIBLE | style, 0, id * 20, 100, 18,
                        dlg, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    SetWindowLongA(h, 0, kind);
    return h;
  }

  void Pump() {
    MSG m;
    // IsDialogMessageA sees each message first and handles Tab, arrows, Enter, Escape and
    // mnemonics; only the messages it declines are translated and dispatched.
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE))
      if (!IsDialogMessageA(dlg, &m)) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
      }
  }

  // Returns the control IDs of every WM_COMMAND the dialog received, in log order, so a test
  // clears the recorder first to see only its own clicks.
  std::vector<int> Commands() {
    std::vector<int> ids;
    for (auto& m : Recorder::Get().log)
      if (m.hwnd == dlg && m.msg == WM_COMMAND) ids.push_back(LOWORD(m.wparam));
    return ids;
  }

  HWND dlg;
};

TEST_F(DialogKeys, TabWalksTheTabStopsInCreationOrder) {
  // The label has no WS_TABSTOP and d is disabled, so Tab from a visits c, then e, then wraps to
  // a.
  HWND a = Add(kEdit, 1, "", WS_TABSTOP | WS_GROUP);
  Add(kLabel, 2, "label", 0);
  HWND c = Add(kPush, 3, "c", WS_TABSTOP);
  HWND d = Add(kPush, 4, "d", WS_TABSTOP | WS_DISABLED);
  HWND e = Add(kCheck, 5, "e", WS_TABSTOP);
  (void)d;
  SetFocus(a);
  std::vector<HWND> seen;
  for (int i = 0; i < 3; ++i) {
    headless::PressKey(VK_TAB, '\t');
    Pump();
    seen.push_back(GetFocus());
  }
  EXPECT_EQ(seen, (std::vector<HWND>{c, e, a}));
  // Shift+Tab from a goes backwards and wraps to e, the last enabled tab stop.
  headless::PressKeyWith(VK_SHIFT, VK_TAB, '\t');
  Pump();
  EXPECT_EQ(GetFocus(), e);
  // With no starting control, the search forward gives the first tab stop, a.
  EXPECT_EQ(GetNextDlgTabItem(dlg, nullptr, FALSE), a);
}

TEST_F(DialogKeys, HidingTheFocusedControlLeavesTheFocusWithTheDialogSoTabGoesOn) {
  HWND list = Add(kEdit, 1, "", WS_TABSTOP);
  HWND button = Add(kPush, 2, "b", WS_TABSTOP);
  SetFocus(list);
  // Hiding the focused child hands the focus to the dialog itself, and Tab from there still finds
  // the next visible tab stop, skipping the hidden edit.
  ShowWindow(list, SW_HIDE);
  EXPECT_EQ(GetFocus(), dlg);
  headless::PressKey(VK_TAB, '\t');
  Pump();
  EXPECT_EQ(GetFocus(), button);
  SetFocus(button);
  DestroyWindow(button);
  EXPECT_EQ(GetFocus(), dlg);
}

TEST_F(DialogKeys, ArrowsMoveWithinTheRadioGroupAndChooseTheButton) {
  // WS_GROUP on r1 opens the group and WS_GROUP on the next button closes it, so r1 to r3 form one
  // group.
  HWND r1 = Add(kRadio, 1, "one", WS_TABSTOP | WS_GROUP);
  HWND r2 = Add(kRadio, 2, "two", 0);
  HWND r3 = Add(kRadio, 3, "three", 0);
  HWND after = Add(kPush, 4, "next group", WS_TABSTOP | WS_GROUP);
  (void)after;
  SetFocus(r1);
  headless::PressKey(VK_DOWN);
  Pump();
  EXPECT_EQ(GetFocus(), r2);
  // The check state is set only by BM_CLICK, so a 1 here shows the dialog clicked r2 as well as
  // focusing it.
  EXPECT_EQ(SendMessageA(r2, BM_GETCHECK, 0, 0), 1);
  headless::PressKey(VK_DOWN);
  headless::PressKey(VK_DOWN); // wraps inside the group, never reaching the next group
  Pump();
  EXPECT_EQ(GetFocus(), r1);
  EXPECT_EQ(SendMessageA(r1, BM_GETCHECK, 0, 0), 1);
  EXPECT_EQ(SendMessageA(r3, BM_GETCHECK, 0, 0), 0);
  headless::PressKey(VK_UP);
  Pump();
  EXPECT_EQ(GetFocus(), r3);
}

TEST_F(DialogKeys, EnterClicksTheFocusedOrTheDefaultButtonAndEscapeCancels) {
  HWND edit = Add(kEdit, 10, "", WS_TABSTOP);
  Add(kDefPush, 11, "OK", WS_TABSTOP);
  HWND other = Add(kPush, 12, "Other", WS_TABSTOP);
  SetFocus(edit);
  // Clearing drops earlier commands, so the list holds only what these keys caused.
  Recorder::Get().Clear();
  // The edit is not a button, so Enter clicks the default push button (11); with Other focused,
  // Enter clicks Other (12), and Escape sends IDCANCEL.
  headless::PressKey(VK_RETURN, '\r');
  Pump();
  SetFocus(other);
  headless::PressKey(VK_RETURN, '\r');
  headless::PressKey(VK_ESCAPE, 0x1B);
  Pump();
  EXPECT_EQ(Commands(), (std::vector<int>{11, 12, IDCANCEL}));
}

TEST_F(DialogKeys, AcceleratorsWithAltOrAloneWhereCharactersAreNotWanted) {
  HWND edit = Add(kEdit, 1, "", WS_TABSTOP);
  HWND start = Add(kPush, 2, "&\xD1\xF2\xE0\xF0\xF2", WS_TABSTOP); // "&Старт"
  HWND box = Add(kCheck, 3, "&Sound", WS_TABSTOP);
  Add(kLabel, 4, "&Name", 0);
  HWND name = Add(kEdit, 5, "", WS_TABSTOP);
  SetFocus(edit);
  Recorder::Get().Clear();
  // A mnemonic matches without regard to case, and a push button's match is clicked as well as
  // focused.
  headless::PressKeyWith(VK_MENU, 'C', 0xF1); // Alt + "с", the lower case of "С"
  Pump();
  EXPECT_EQ(Commands(), (std::vector<int>{2}));
  EXPECT_EQ(GetFocus(), start) << "a push button's accelerator moves the focus to it";

  // The edit wants characters, so a plain letter is typed, not an accelerator.
  SetFocus(edit);
  Recorder::Get().Clear();
  // The edit reports DLGC_WANTCHARS, so the plain letter goes to it and the "&Sound" box is
  // neither clicked nor checked.
  headless::PressKey('S', 's');
  Pump();
  EXPECT_TRUE(Commands().empty());
  EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), 0);

  // From a button the plain letter works: the box is focused and toggled.
  SetFocus(start);
  // Start does not want characters, so the plain letter acts as the box's mnemonic: BM_CLICK
  // focuses it and sets its check to 1.
  headless::PressKey('S', 's');
  Pump();
  EXPECT_EQ(GetFocus(), box);
  EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), 1);

  // A label's accelerator focuses the control after it.
  headless::PressKeyWith(VK_MENU, 'N', 'n');
  Pump();
  EXPECT_EQ(GetFocus(), name);
}

} // namespace
