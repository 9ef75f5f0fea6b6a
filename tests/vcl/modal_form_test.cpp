// TForm::ShowModal: what ends the loop, what it serves while it runs, and the windows it
// disables meanwhile.
#include <gtest/gtest.h>
#include <unistd.h>

#include <descriptor_select.h>

#include "vcl/stdctrls.h"
#include "vcl_fixture.h"

namespace {

class ModalForm : public VclTest {
protected:
  void SetUp() override {
    VclTest::SetUp();
    Application->Initialize(); // an earlier test may have ended its run
    main = new TForm(Application);
    main->SetBounds(10, 10, 300, 200);
    main->Show();
    dialog = new TForm(Application);
    dialog->SetBounds(50, 50, 200, 100);
    ok = new TButton(dialog);
    ok->SetParent(dialog);
    ok->SetModalResult(mrOk);
    Pump();
  }
  // Runs `act` from a timer of the thread once the modal loop waits.
  void Soon(std::function<void()> act) {
    g_act = std::move(act);
    SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR id, DWORD) {
      KillTimer(nullptr, id);
      g_act();
    });
  }
  static inline std::function<void()> g_act;
  TForm* main = nullptr;
  TForm* dialog = nullptr;
  TButton* ok = nullptr;
};

TEST_F(ModalForm, AButtonWithAResultEndsItAndTheOtherWindowsComeBack) {
  bool mainDisabled = false, dialogShown = false, buttonFocused = false;
  dialog->SetActiveControl(ok);
  Soon([&] {
    mainDisabled = !IsWindowEnabled(main->Handle());
    dialogShown = IsWindowVisible(dialog->Handle());
    buttonFocused = GetFocus() == ok->Handle();
    SendMessageA(ok->Handle(), BM_CLICK, 0, 0);
  });
  EXPECT_EQ(dialog->ShowModal(), mrOk);
  EXPECT_TRUE(mainDisabled);
  EXPECT_TRUE(dialogShown);
  EXPECT_TRUE(buttonFocused); // the form's ActiveControl got the focus
  EXPECT_TRUE(IsWindowEnabled(main->Handle()));
  EXPECT_FALSE(IsWindowVisible(dialog->Handle()));
  EXPECT_FALSE(dialog->Modal());
  // A form already showing cannot become modal.
  dialog->Show();
  EXPECT_THROW(dialog->ShowModal(), EInvalidOperation);
}

TEST_F(ModalForm, ClosingGivesCancelUnlessOnCloseQueryRefuses) {
  int asked = 0;
  dialog->OnCloseQuery = [&](TObject*, bool& CanClose) { CanClose = ++asked > 1; };
  Soon([&] {
    dialog->Close(); // refused: the loop goes on
    Soon([&] { PostMessageA(dialog->Handle(), WM_CLOSE, 0, 0); });
  });
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
  EXPECT_EQ(asked, 2);
  // The result can be set by code, and OnClose with caNone keeps the form up.
  dialog->OnCloseQuery = nullptr;
  int closes = 0;
  dialog->OnClose = [&](TObject*, TCloseAction& Action) {
    if (++closes == 1) Action = caNone;
  };
  Soon([&] {
    dialog->SetModalResult(mrYes);
    Soon([&] { dialog->SetModalResult(mrNo); });
  });
  EXPECT_EQ(dialog->ShowModal(), mrNo);
  EXPECT_EQ(closes, 2);
}

// A descriptor watched by a window of the program is served while the modal loop waits.
TEST_F(ModalForm, ADescriptorIsServedWhileItRuns) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  constexpr UINT kData = WM_APP + 1;
  class TReader : public TForm {
  public:
    using TForm::TForm;
    TForm* Dialog = nullptr;
    int Fd = -1;

  protected:
    void Dispatch(TMessage& Message) override {
      if (Message.Msg != kData) return TForm::Dispatch(Message);
      char c = 0;
      if (read(Fd, &c, 1) == 1 && c == 'y') Dialog->SetModalResult(mrYes);
    }
  };
  auto* reader = new TReader(Application);
  reader->Dialog = dialog;
  reader->Fd = fds[0];
  AsyncSelectDescriptor(reader->Handle(), fds[0], kData, DS_READ);
  Soon([&] { ASSERT_EQ(write(fds[1], "y", 1), 1); });
  EXPECT_EQ(dialog->ShowModal(), mrYes);
  close(fds[0]);
  close(fds[1]);
}

TEST_F(ModalForm, TerminatingTheApplicationEndsItWithCancel) {
  Soon([] { Application->Terminate(); });
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
  EXPECT_TRUE(Application->Terminated());
}

} // namespace
