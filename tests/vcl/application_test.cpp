/*
 * Tests TApplication under the VclTest fixture. The areas covered are its hidden window and title,
 * how an exception from a handler reaches a message box or OnException, CreateForm and Run, Halt,
 * Screen and help, and form closing. headless::MessageBoxes records each box shown, so the tests
 * read what a user would see. Pump handles pending messages, which some steps need before their
 * effect appears.
 */
#include <gtest/gtest.h>

#include "vcl/exceptions.h"
#include "vcl/properties.h"
#include "vcl/resources.h"
#include "vcl_fixture.h"

namespace {

// A control whose Click throws an Exception carrying Message, showing what the application does
// with an exception from an event handler.
class TThrowing : public TCustomControl {
public:
  explicit TThrowing(TComponent* AOwner) : TCustomControl(AOwner) {}
  std::string Message;

protected:
  void Click() override { throw Exception(Message); }
};

using ApplicationTest = VclTest;

TEST_F(ApplicationTest, TitleLivesInTheHiddenWindowAndReadsBackThroughA256ByteBuffer) {
  HWND app = Application->Handle();
  EXPECT_FALSE(IsWindowVisible(app));
  char cls[32] = {};
  GetClassNameA(app, cls, sizeof cls);
  EXPECT_STREQ(cls, "TApplication");
  EXPECT_EQ(WindowText(app), "Test");
  std::string longTitle(300, 'x');
  Application->SetTitle(longTitle);
  // A 300-character title reads back as 255 characters, since a 256-byte buffer holds 255 and the
  // terminator.
  EXPECT_EQ(Application->Title(), std::string(255, 'x'));
}

// A full stop is added only when the last byte compares above '.': a letter, a digit or a byte of
// 0x80 and up gets one, while a dot, space, quote or comma does not, as each sorts at or below
// '.'. An empty message stays empty.
TEST_F(ApplicationTest, ExceptionReportAddsAFullStopAfterAByteAboveTheDot) {
  struct Case {
    std::string message, shown;
  } cases[] = {
      {"Boom", "Boom."},
      {"'abc' is not a valid integer value", "'abc' is not a valid integer value."},
      {"Ends with dot.", "Ends with dot."},
      {"Ends with space ", "Ends with space "},
      {"Ends with quote'", "Ends with quote'"},
      {"Ends with comma,", "Ends with comma,"},
      {"Ends with digit 7", "Ends with digit 7."},
      {"\xCE\xF8\xE8\xE1\xEA\xE0", "\xCE\xF8\xE8\xE1\xEA\xE0."}, // cp1251 bytes are above '.'
      {"", ""},
  };
  for (const Case& c : cases) {
    try {
      throw Exception(c.message);
    } catch (...) {
      // HandleException is called inside the catch block and is given no exception, so it must
      // find the one being handled there.
      Application->HandleException(Application);
    }
  }
  const auto& boxes = headless::MessageBoxes();
  // ASSERT stops the test if a box is missing, so the loop below never reads past the end.
  ASSERT_EQ(boxes.size(), std::size(cases));
  for (size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_EQ(boxes[i].text, cases[i].shown);
    EXPECT_EQ(boxes[i].caption, "Test");
    EXPECT_EQ(boxes[i].type, static_cast<UINT>(MB_OK | MB_ICONERROR));
  }
}

TEST_F(ApplicationTest, AnExceptionInAHandlerIsReportedAndTheLoopGoesOn) {
  auto* form = new TForm(Application);
  form->SetBounds(10, 10, 200, 150);
  auto* control = new TThrowing(form);
  control->Message = "Handler failed";
  control->SetBounds(20, 20, 50, 30);
  control->SetParent(form);
  form->Show();
  Pump();
  // The point is 5 pixels in from the control's corner, turned into screen coordinates.
  headless::Click(ScreenPoint(control, 5, 5));
  Pump();
  ASSERT_EQ(headless::MessageBoxes().size(), 1u);
  EXPECT_EQ(headless::MessageBoxes()[0].text, "Handler failed.");
  // The program still answers.
  control->Message = "Again";
  headless::AdvanceTime(1000); // a second press soon after would be a double click
  headless::Click(ScreenPoint(control, 5, 5));
  Pump();
  ASSERT_EQ(headless::MessageBoxes().size(), 2u);
  EXPECT_EQ(headless::MessageBoxes()[1].text, "Again.");
}

TEST_F(ApplicationTest, OnExceptionReplacesTheBox) {
  std::string seen;
  // With OnException set, the exception goes to the handler and no box is shown, even with a
  // nullptr sender.
  Application->OnException = [&](TObject*, Exception* e) { seen = e->Message; };
  try {
    throw EConvertError("bad");
  } catch (...) {
    Application->HandleException(nullptr);
  }
  EXPECT_EQ(seen, "bad");
  EXPECT_TRUE(headless::MessageBoxes().empty());
}

class TRunForm : public TForm {
public:
  using inherited = TForm;
  explicit TRunForm(TComponent* AOwner) : TForm(AOwner) {}
  // Publishes FormCreate by name, so the form file's OnCreate = FormCreate line can be bound to it
  // when the form is read.
  static void DefineProperties(vcl::TPublished<TRunForm>& p) {
    p.Handler("FormCreate", &TRunForm::FormCreate);
  }
  void FormCreate(TObject*) { Created = true; }
  bool Created = false;
};

TEST_F(ApplicationTest, CreateFormReadsTheFormAndRunEndsWhenTheMainFormCloses) {
  static const char dfm[] = "object RunForm: TRunForm\n"
                            "  Caption = 'Runner'\n"
                            "  OnCreate = FormCreate\n"
                            "end\n";
  // sizeof counts the terminating null, so 1 is taken off to register only the text.
  vcl::RegisterResource("RunForm.dfm", dfm, sizeof dfm - 1);
  vcl::RegisterClass<TRunForm>();
  TRunForm* form = nullptr;
  // CreateForm fills the pointer passed by reference; as the first form created, it becomes the
  // main form.
  Application->CreateForm(form);
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->Created);
  EXPECT_EQ(Application->MainForm(), form);
  EXPECT_EQ(form->Caption(), "Runner");
  bool destroyed = false;
  form->OnDestroy = [&](TObject*) { destroyed = true; };
  // The close is posted rather than sent, so it waits in the queue until Run takes it; closing the
  // main form then ends Run.
  PostMessageA(form->Handle(), WM_CLOSE, 0, 0);
  Application->Run();
  EXPECT_TRUE(Application->Terminated());
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(Application->MainForm(), nullptr);
}

TEST_F(ApplicationTest, HaltFreesTheFormsThenExitsWithTheCode) {
  bool destroyed = false;
  auto* form = new TForm(Application);
  form->OnDestroy = [&](TObject*) { destroyed = true; };
  int code = -1;
  vcl::SetExitProc([&](int c) {
    code = c;
    EXPECT_TRUE(destroyed); // the forms are gone before the exit
  });
  // Halt returns here because the exit procedure set above does not end the process.
  Halt(3);
  // Cleared so that no later call reaches a lambda whose captured locals are gone.
  vcl::SetExitProc(nullptr);
  EXPECT_EQ(code, 3);
  EXPECT_EQ(Application->ComponentCount(), 0);
}

TEST_F(ApplicationTest, ScreenIsThePrimaryScreen) {
  EXPECT_EQ(Screen->Width(), 1024);
  EXPECT_EQ(Screen->Height(), 768);
  EXPECT_FALSE(Application->HelpContext(5)); // no help system here
  Application->OnHelp = [](int context) { return context == 5; };
  EXPECT_TRUE(Application->HelpContext(5));
  Application->OnHelp = nullptr;
}

} // namespace

namespace {

TEST_F(ApplicationTest, CloseAsksOnCloseQueryAndOnCloseDecidesWhatHappens) {
  auto* form = new TForm(Application);
  form->SetBounds(0, 0, 100, 80);
  bool allow = false;
  // CanClose is taken from allow, so the first Close is refused and the second goes through.
  form->OnCloseQuery = [&](TObject*, bool& CanClose) { CanClose = allow; };
  form->Show();
  form->Close();
  EXPECT_TRUE(form->Visible()); // refused
  allow = true;
  form->Close();
  EXPECT_FALSE(form->Visible()); // a form that is not the main one hides
  bool freed = false;
  form->OnDestroy = [&](TObject*) { freed = true; };
  // caFree makes Close free the form instead of hiding it.
  form->OnClose = [](TObject*, TCloseAction& Action) { Action = caFree; };
  form->Show();
  form->Close();
  EXPECT_FALSE(freed); // freed once the handlers running now are done
  Pump();
  EXPECT_TRUE(freed);
  // With the form freed, the application owns no component any more.
  EXPECT_EQ(Application->ComponentCount(), 0);
}

} // namespace
