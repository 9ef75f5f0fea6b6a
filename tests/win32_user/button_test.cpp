// BUTTON: clicks with the mouse and the keyboard, check boxes, radio groups, dialog keys
// and the painted look.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "control_helpers.h"
#include "win32/kernel/ansi_case.h"

using test::CenterOf;
using test::CommandsTo;
using test::MakeControl;
using test::Recorder;

namespace {

using Commands = std::vector<std::pair<int, int>>;

class Buttons : public ::testing::Test {
protected:
  void SetUp() override {
    test::FreshDesktop();
    dlg = test::MakeTop(WS_POPUP | WS_CAPTION | WS_VISIBLE, {100, 100, 500, 400}, "Dialog");
    headless::PumpMessages();
  }
  HWND Make(const char* text, DWORD style, RECT r, int id) {
    return MakeControl(dlg, "Button", text, style, r, id);
  }
  void Settle() { test::PumpDialog(dlg); }
  LRESULT Check(HWND b) { return SendMessageA(b, BM_GETCHECK, 0, 0); }
  HWND dlg;
};

TEST_F(Buttons, PushButtonClicksOnlyWhenReleasedInside) {
  HWND ok = Make("OK", BS_PUSHBUTTON, {10, 10, 85, 33}, IDOK);
  POINT in = CenterOf(ok), out = test::ScreenPoint(ok, 120, 10);
  struct Case {
    const char* name;
    std::vector<POINT> path; // where the mouse goes while the button is held
    POINT release;
    bool clicks;
  } cases[] = {
      {"press and release inside", {}, in, true},
      {"dragged out and released outside", {out}, out, false},
      {"dragged out and back in", {out, in}, in, true},
  };
  for (const Case& c : cases) {
    Recorder::Get().Clear();
    headless::MouseMove(in);
    headless::MouseDown(in);
    Settle();
    EXPECT_EQ(GetCapture(), ok) << c.name;
    EXPECT_TRUE(SendMessageA(ok, BM_GETSTATE, 0, 0) & BST_PUSHED) << c.name;
    for (POINT p : c.path) {
      headless::MouseMove(p);
      Settle();
      bool inside = p.x == in.x && p.y == in.y;
      EXPECT_EQ((SendMessageA(ok, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0, inside) << c.name;
    }
    headless::MouseUp(c.release);
    Settle();
    EXPECT_EQ(GetCapture(), nullptr) << c.name;
    EXPECT_FALSE(SendMessageA(ok, BM_GETSTATE, 0, 0) & BST_PUSHED) << c.name;
    Commands expected;
    if (c.clicks) expected.push_back({IDOK, BN_CLICKED});
    EXPECT_EQ(CommandsTo(dlg), expected) << c.name;
  }
  // The notification names the button in lParam.
  for (const auto& m : Recorder::Get().log) {
    if (m.hwnd == dlg && m.msg == WM_COMMAND) {
      EXPECT_EQ(reinterpret_cast<HWND>(m.lparam), ok);
    }
  }
  EXPECT_EQ(GetFocus(), ok); // a press takes the focus
}

TEST_F(Buttons, CheckBoxesToggleByMouseSpaceAndClick) {
  HWND autobox = Make("&Sound", BS_AUTOCHECKBOX | WS_TABSTOP, {10, 10, 150, 28}, 21);
  HWND plain = Make("Plain", BS_CHECKBOX | WS_TABSTOP, {10, 40, 150, 58}, 22);
  HWND three = Make("Three", BS_AUTO3STATE | WS_TABSTOP, {10, 70, 150, 88}, 23);

  headless::Click(CenterOf(autobox));
  Settle();
  EXPECT_EQ(Check(autobox), BST_CHECKED);
  headless::PressKey(VK_SPACE, ' '); // the press gave it the focus
  Settle();
  EXPECT_EQ(Check(autobox), BST_UNCHECKED);
  SendMessageA(autobox, BM_CLICK, 0, 0);
  EXPECT_EQ(Check(autobox), BST_CHECKED);

  // A plain check box only tells its parent; the parent decides.
  headless::Click(CenterOf(plain));
  Settle();
  EXPECT_EQ(Check(plain), BST_UNCHECKED);
  SendMessageA(plain, BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_EQ(Check(plain), BST_CHECKED);

  for (LRESULT expected : {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}) {
    SendMessageA(three, BM_CLICK, 0, 0);
    EXPECT_EQ(Check(three), expected);
  }
  EXPECT_EQ(CommandsTo(dlg), (Commands{{21, BN_CLICKED},
                                       {21, BN_CLICKED},
                                       {21, BN_CLICKED},
                                       {22, BN_CLICKED},
                                       {23, BN_CLICKED},
                                       {23, BN_CLICKED},
                                       {23, BN_CLICKED}}));
}

TEST_F(Buttons, AutoRadioButtonClearsOnlyItsOwnGroup) {
  HWND a1 = Make("A1", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, {10, 10, 100, 28}, 1);
  HWND a2 = Make("A2", BS_AUTORADIOBUTTON, {10, 30, 100, 48}, 2);
  HWND a3 = Make("A3", BS_AUTORADIOBUTTON, {10, 50, 100, 68}, 3);
  HWND b1 = Make("B1", BS_AUTORADIOBUTTON | WS_GROUP, {200, 10, 290, 28}, 4);
  HWND b2 = Make("B2", BS_AUTORADIOBUTTON, {200, 30, 290, 48}, 5);
  SendMessageA(a1, BM_SETCHECK, BST_CHECKED, 0);
  SendMessageA(b1, BM_SETCHECK, BST_CHECKED, 0);

  headless::Click(CenterOf(a3));
  Settle();
  EXPECT_EQ(Check(a1), BST_UNCHECKED);
  EXPECT_EQ(Check(a2), BST_UNCHECKED);
  EXPECT_EQ(Check(a3), BST_CHECKED);
  EXPECT_EQ(Check(b1), BST_CHECKED); // the next group is left alone
  EXPECT_EQ(Check(b2), BST_UNCHECKED);
  // The chosen button becomes its group's tab stop.
  EXPECT_TRUE(GetWindowLongA(a3, GWL_STYLE) & WS_TABSTOP);
  EXPECT_FALSE(GetWindowLongA(a1, GWL_STYLE) & WS_TABSTOP);

  // Arrows walk the group and choose as they go.
  headless::PressKey(VK_UP);
  Settle();
  EXPECT_EQ(GetFocus(), a2);
  EXPECT_EQ(Check(a2), BST_CHECKED);
  EXPECT_EQ(Check(a3), BST_UNCHECKED);
  EXPECT_EQ(SendMessageA(a2, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_RADIOBUTTON);
}

TEST_F(Buttons, DialogKeysTabAcceleratorsEnterAndEscape) {
  HWND check = Make("&Sound", BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, {10, 10, 150, 28}, 21);
  HWND radio = Make("&Easy", BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, {10, 40, 150, 58}, 11);
  HWND ok = Make("OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, {10, 80, 85, 103}, IDOK);
  HWND cancel = Make("&Cancel", BS_PUSHBUTTON | WS_TABSTOP, {95, 80, 170, 103}, IDCANCEL);
  EXPECT_EQ(SendMessageA(ok, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
  EXPECT_EQ(SendMessageA(cancel, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);

  SetFocus(check);
  HWND order[] = {radio, ok, cancel, check};
  for (HWND next : order) {
    headless::PressKey(VK_TAB, '\t');
    Settle();
    EXPECT_EQ(GetFocus(), next);
  }
  Recorder::Get().Clear();
  headless::PressKeyWith(VK_MENU, 'S', 's'); // Alt+S toggles the check box
  headless::PressKey('E', 'e');              // a letter alone reaches "&Easy"
  headless::PressKey(VK_RETURN, '\r');       // Enter on a check box presses the default button
  headless::PressKey(VK_ESCAPE, 0x1B);
  Settle();
  EXPECT_EQ(Check(check), BST_CHECKED);
  EXPECT_EQ(Check(radio), BST_CHECKED);
  EXPECT_EQ(
      CommandsTo(dlg),
      (Commands{{21, BN_CLICKED}, {11, BN_CLICKED}, {IDOK, BN_CLICKED}, {IDCANCEL, BN_CLICKED}}));
}

// Accelerators know every upper and lower case pair of the code page, the same pairs that
// the list box's type-ahead goes by (Є/є, Ї/ї, Ґ/ґ, Ђ/ђ ... as well as A/a and А/а).
TEST_F(Buttons, AcceleratorsMatchEitherCaseOfEveryLetterPair) {
  HWND button = Make("", BS_PUSHBUTTON | WS_TABSTOP, {10, 10, 85, 33}, 40);
  std::vector<std::pair<BYTE, BYTE>> pairs; // (upper, lower)
  for (int c = 1; c < 256; ++c) {
    BYTE lower = win32::FoldAnsiCase(static_cast<BYTE>(c));
    if (lower != c) pairs.push_back({static_cast<BYTE>(c), lower});
  }
  ASSERT_FALSE(pairs.empty());
  for (auto [upper, lower] : pairs) {
    for (auto [caption, key] : {std::pair{upper, lower}, std::pair{lower, upper}}) {
      char name[32];
      std::snprintf(name, sizeof name, "caption &\\x%02X, key \\x%02X", caption, key);
      SCOPED_TRACE(name);
      SetWindowTextA(button, (std::string("&") + static_cast<char>(caption)).c_str());
      Recorder::Get().Clear();
      headless::PressKeyWith(VK_MENU, 'A', key);
      Settle();
      EXPECT_EQ(CommandsTo(dlg), (Commands{{40, BN_CLICKED}}));
    }
  }
}

TEST_F(Buttons, PaintedLook) {
  HWND def = Make("OK", BS_DEFPUSHBUTTON, {10, 10, 85, 33}, 1);
  HWND push = Make("Go", BS_PUSHBUTTON, {100, 10, 175, 33}, 2);
  HWND box = Make("Box", BS_AUTOCHECKBOX, {10, 50, 100, 70}, 3);
  HWND radio = Make("Radio", BS_AUTORADIOBUTTON | WS_GROUP, {10, 80, 100, 100}, 4);
  HWND off = Make("Off", BS_PUSHBUTTON | WS_DISABLED, {100, 50, 175, 73}, 5);
  SendMessageA(box, BM_SETCHECK, BST_CHECKED, 0);
  SendMessageA(radio, BM_SETCHECK, BST_CHECKED, 0);
  Settle();

  const uint32_t black = 0, white = 0xFFFFFF, shadow = test::SysRgb(COLOR_3DSHADOW);
  // Default button: a black frame round the bevel; a plain one starts with its highlight.
  EXPECT_EQ(test::ClientPixel(def, 0, 0), black);
  EXPECT_EQ(test::ClientPixel(def, 1, 1), white);
  EXPECT_EQ(test::ClientPixel(push, 0, 0), white);
  EXPECT_EQ(test::ClientPixel(push, 74, 22), black);
  EXPECT_EQ(test::ClientPixel(push, 73, 21), shadow);
  // Box 13 x 13 centred on the 20-pixel height: its inside is (2..10, 5..13).
  EXPECT_GE(test::CountPixels(box, {2, 5, 11, 14}, test::IsDark), 15);
  SendMessageA(box, BM_SETCHECK, BST_UNCHECKED, 0);
  Settle();
  EXPECT_EQ(test::CountPixels(box, {2, 5, 11, 14}, test::IsDark), 0);
  // Radio 12 x 12 at (0, 4): the dot fills its middle.
  EXPECT_TRUE(test::IsDark(test::ClientPixel(radio, 5, 9)));
  EXPECT_TRUE(test::IsDark(test::ClientPixel(radio, 6, 10)));
  // Disabled caption: embossed grey, no black text.
  EXPECT_EQ(test::CountPixels(off, {3, 3, 72, 20}, test::IsDark), 0);
  EXPECT_GT(test::CountPixels(off, {3, 3, 72, 20}, [&](uint32_t p) { return p == shadow; }), 10);
  // Pressed: flat, the shadow line just inside the black frame.
  SendMessageA(push, BM_SETSTATE, TRUE, 0);
  Settle();
  EXPECT_EQ(test::ClientPixel(push, 0, 0), black);
  EXPECT_EQ(test::ClientPixel(push, 1, 1), shadow);
}

TEST_F(Buttons, FontAndFocusRectangle) {
  HWND push = Make("Go", BS_PUSHBUTTON | WS_TABSTOP, {10, 10, 85, 33}, 2);
  EXPECT_EQ(SendMessageA(push, WM_GETFONT, 0, 0), 0);
  HFONT font = CreateFontA(-16, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Courier New");
  SendMessageA(push, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(push, WM_GETFONT, 0, 0)), font);
  Settle();
  // The focus rectangle sits four pixels inside the edge: dotted, so every other pixel.
  auto dots = [&] { return test::CountPixels(push, {4, 4, 71, 5}, test::IsDark); };
  EXPECT_EQ(dots(), 0);
  SetFocus(push);
  Settle();
  EXPECT_GT(dots(), 20);
  EXPECT_TRUE(SendMessageA(push, BM_GETSTATE, 0, 0) & BST_FOCUS);
  DeleteObject(font);
}

TEST_F(Buttons, BoxesTakeTheirBackgroundFromTheParentAndGroupBoxesLetClicksThrough) {
  HWND box = Make("Colours", BS_AUTOCHECKBOX, {10, 10, 150, 30}, 1);
  HWND group = Make("Group", BS_GROUPBOX, {10, 40, 150, 120}, 2);
  HBRUSH info = GetSysColorBrush(COLOR_INFOBK);
  Recorder::Get().handler = [&](HWND h, UINT msg, WPARAM, LPARAM lparam, LRESULT* result) {
    if (h != dlg || msg != WM_CTLCOLORSTATIC || reinterpret_cast<HWND>(lparam) != box) return false;
    *result = reinterpret_cast<LRESULT>(info);
    return true;
  };
  InvalidateRect(box, nullptr, TRUE);
  Settle();
  EXPECT_EQ(test::ClientPixel(box, 139, 1), test::SysRgb(COLOR_INFOBK));

  Recorder::Get().Clear();
  headless::Click(test::CenterOf(group));
  Settle();
  EXPECT_EQ(test::MessagesOf(dlg, {WM_LBUTTONDOWN}).size(), 1u);
  EXPECT_EQ(SendMessageA(group, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
}

} // namespace
