// The form's dialog keyboard: what the focused control wants goes to it, Tab and the arrows
// move the focus, Enter and Escape press the default and cancel buttons, and a key that nothing
// takes (Escape on a form without a cancel button) reaches the control's KeyDown.
#include <gtest/gtest.h>

#include <vector>

#include "vcl/stdctrls.h"
#include "vcl_fixture.h"

namespace {

// A focusable control that records the keys its KeyDown sees and answers WM_GETDLGCODE.
class TKeyProbe : public TCustomControl {
public:
  explicit TKeyProbe(TComponent* AOwner) : TCustomControl(AOwner) { FTabStop = true; }
  LRESULT DlgCode = 0;
  std::vector<WORD> Keys;

protected:
  void KeyDown(WORD& Key, TShiftState Shift) override { Keys.push_back(Key); }
  void Dispatch(TMessage& Message) override {
    if (Message.Msg == WM_GETDLGCODE)
      Message.Result = DlgCode;
    else
      TCustomControl::Dispatch(Message);
  }
};

class FormKeys : public VclTest {
protected:
  void SetUp() override {
    VclTest::SetUp();
    form = new TForm(Application);
    form->SetBounds(100, 80, 300, 200);
    probe = new TKeyProbe(form);
    probe->SetBounds(10, 10, 100, 40);
    probe->SetParent(form);
    ok = AddButton("&OK", 60);
    exit = AddButton("&\xC2\xFB\xF5\xEE\xE4", 100); // "&Выход": an accelerator from cp1251
    form->Show();
    Pump();
    probe->SetFocus();
  }
  TButton* AddButton(const char* caption, int top) {
    auto* b = new TButton(form);
    b->SetBounds(150, top, 75, 25);
    b->SetCaption(caption);
    b->SetParent(form);
    b->OnClick = [this, b](TObject*) { clicked.push_back(b); };
    return b;
  }
  void Press(UINT vk, BYTE ch = 0) {
    headless::PressKey(vk, ch);
    Pump();
  }

  TForm* form = nullptr;
  TKeyProbe* probe = nullptr;
  TButton* ok = nullptr;
  TButton* exit = nullptr;
  std::vector<TButton*> clicked;
};

TEST_F(FormKeys, EnterAndEscapeReachTheControlUnlessAButtonTakesThem) {
  struct Case {
    const char* what;
    UINT vk;
    BYTE ch;
    bool okDefault, exitCancel;
    TButton* pressed; // nullptr: the key goes on to the focused control
  } cases[] = {
      {"Escape, no cancel button", VK_ESCAPE, 27, false, false, nullptr},
      {"Escape, a cancel button", VK_ESCAPE, 27, false, true, exit},
      {"Enter, no default button", VK_RETURN, '\r', false, true, nullptr},
      {"Enter, a default button", VK_RETURN, '\r', true, false, ok},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ok->SetDefault(c.okDefault);
    exit->SetCancel(c.exitCancel);
    probe->Keys.clear();
    clicked.clear();
    Press(c.vk, c.ch);
    EXPECT_EQ(clicked, c.pressed ? std::vector<TButton*>{c.pressed} : std::vector<TButton*>{});
    EXPECT_EQ(probe->Keys, c.pressed ? std::vector<WORD>{} : std::vector<WORD>{WORD(c.vk)});
    EXPECT_TRUE(probe->Focused());
  }
}

TEST_F(FormKeys, TabAndArrowsMoveTheFocusUnlessTheControlWantsThem) {
  probe->DlgCode = DLGC_WANTARROWS;
  Press(VK_DOWN);
  EXPECT_EQ(probe->Keys, std::vector<WORD>{VK_DOWN});
  EXPECT_TRUE(probe->Focused());
  Press(VK_TAB);
  EXPECT_TRUE(ok->Focused());
  headless::PressKeyWith(VK_SHIFT, VK_TAB);
  Pump();
  EXPECT_TRUE(probe->Focused());
  EXPECT_EQ(probe->Keys, std::vector<WORD>{VK_DOWN}) << "Tab is the form's";

  probe->DlgCode = DLGC_WANTTAB;
  Press(VK_TAB);
  EXPECT_TRUE(probe->Focused());
  EXPECT_EQ(probe->Keys, (std::vector<WORD>{VK_DOWN, VK_TAB}));

  // Enter on a focused push button presses it.
  ok->SetFocus();
  Press(VK_RETURN, '\r');
  EXPECT_EQ(clicked, std::vector<TButton*>{ok});
}

TEST_F(FormKeys, AcceleratorsFoldCaseInTheCodePage) {
  headless::PressKeyWith(VK_MENU, 'B', 0xE2); // Alt with a lower-case "в"
  Pump();
  EXPECT_EQ(clicked, std::vector<TButton*>{exit});
  // A control that takes characters keeps plain letters; one that does not lets them press.
  probe->DlgCode = DLGC_WANTCHARS;
  probe->SetFocus();
  Press('O', 'o');
  EXPECT_EQ(clicked, std::vector<TButton*>{exit});
  probe->DlgCode = 0;
  Press('O', 'o');
  EXPECT_EQ(clicked, (std::vector<TButton*>{exit, ok}));
}

} // namespace
