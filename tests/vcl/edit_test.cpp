// TEdit over the system's EDIT, and InputQuery's small modal form.
#include <gtest/gtest.h>

#include "vcl/dialogs.h"
#include "vcl/form_reader.h"
#include "vcl/stdctrls.h"
#include "vcl_fixture.h"
#include "win32/user/accessibility.h"

namespace {

// Each test gets a shown form with a focused edit whose OnChange appends the edit's current text
// to changes, so the list holds the text after each change.
class EditTest : public VclTest {
protected:
  void SetUp() override {
    VclTest::SetUp();
    Application->Initialize();
    form = new TForm(Application);
    form->SetBounds(10, 10, 300, 200);
    edit = new TEdit(form);
    edit->SetParent(form);
    edit->OnChange = [this](TObject*) { changes.push_back(edit->Text()); };
    form->Show();
    edit->SetFocus();
    Pump();
  }
  // Presses each byte as a character with no virtual key, then pumps so the edit handles them
  // before the test reads its text.
  void Type(const std::string& text) {
    for (char c : text)
      headless::PressKey(0, static_cast<BYTE>(c));
    Pump();
  }
  TForm* form = nullptr;
  TEdit* edit = nullptr;
  std::vector<std::string> changes;
};

TEST_F(EditTest, TypingChangesTheTextAndRaisesOnChangeOnEachCharacter) {
  Type("ab\xE9"); // the last one Cyrillic
  EXPECT_EQ(edit->Text(), "ab\xE9");
  // One OnChange per typed character, each seeing the text typed so far.
  EXPECT_EQ(changes, (std::vector<std::string>{"a", "ab", "ab\xE9"}));
  // Text from code raises it too, and the selection properties read the window.
  edit->SetTextProp("hello");
  EXPECT_EQ(changes.back(), "hello");
  // SelStart 1 and SelLength 3 select "ell" in "hello"; replacing that with "ipp" gives "hippo".
  edit->SetSelStart(1);
  edit->SetSelLength(3);
  EXPECT_EQ(edit->SelText(), "ell");
  edit->SetSelText("ipp");
  EXPECT_EQ(edit->Text(), "hippo");
  edit->SelectAll();
  EXPECT_EQ(edit->SelLength(), 5);
}

// Settings made before the window exists reach it, and later ones change it.
TEST_F(EditTest, SettingsReachTheWindow) {
  // With a limit of 3, the fourth typed character is dropped.
  edit->SetMaxLength(3);
  Type("abcd");
  EXPECT_EQ(edit->Text(), "abc");
  edit->SetTextProp("");
  edit->SetCharCase(ecUpperCase);
  edit->SetFocus();
  Type("xy");
  EXPECT_EQ(edit->Text(), "XY");
  EXPECT_NE(GetWindowLongA(edit->Handle(), GWL_STYLE) & ES_UPPERCASE, 0);
  // The password character set on the property reaches the window, which reports it back.
  edit->SetPasswordChar('*');
  EXPECT_EQ(SendMessageA(edit->Handle(), EM_GETPASSWORDCHAR, 0, 0), '*');
  // Once read-only, typing "z" leaves the text as it was, and the window style carries
  // ES_READONLY.
  edit->SetReadOnly(true);
  Type("z");
  EXPECT_EQ(edit->Text(), "XY");
  EXPECT_NE(GetWindowLongA(edit->Handle(), GWL_STYLE) & ES_READONLY, 0);
}

TEST_F(EditTest, FormDataSetsItsPublishedProperties) {
  auto* read = new TForm(Application);
  // The form data names the form F and its edit E; each published property listed is read into the
  // edit, which FindComponent then finds by that name.
  vcl::ReadComponentFromText(read,
                             "object F: TForm\n"
                             "  object E: TEdit\n"
                             "    Text = 'abc'\n"
                             "    MaxLength = 5\n"
                             "    PasswordChar = '*'\n"
                             "    CharCase = ecLowerCase\n"
                             "    ReadOnly = True\n"
                             "  end\n"
                             "end\n",
                             "F.dfm");
  auto* e = dynamic_cast<TEdit*>(read->FindComponent("E"));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Text(), "abc");
  EXPECT_EQ(e->MaxLength(), 5);
  EXPECT_EQ(e->PasswordChar(), '*');
  EXPECT_EQ(e->CharCase(), ecLowerCase);
  EXPECT_TRUE(e->ReadOnly());
}

class InputQueryTest : public VclTest {
protected:
  void SetUp() override {
    VclTest::SetUp();
    Application->Initialize();
  }
  // Keys pressed once the query's form waits for them.
  void Then(std::vector<std::pair<UINT, BYTE>> keys) {
    g_keys = std::move(keys);
    SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR id, DWORD) {
      KillTimer(nullptr, id);
      for (auto [vk, ch] : g_keys)
        headless::PressKey(vk, ch);
    });
  }
  static inline std::vector<std::pair<UINT, BYTE>> g_keys;
};

TEST_F(InputQueryTest, EnterTakesTheTypedTextAndEscapeLeavesTheValue) {
  struct Case {
    UINT last;
    bool ok;
    const char* value;
  } cases[] = {{VK_RETURN, true, "code7"}, {VK_ESCAPE, false, "old"}};
  for (const Case& c : cases) {
    std::string value = "old";
    // The field starts with the value selected: typing replaces it.
    Then({{0, 'c'}, {0, 'o'}, {0, 'd'}, {0, 'e'}, {0, '7'}, {c.last, 0}});
    EXPECT_EQ(InputQuery("Test", "Code:", value), c.ok) << c.last;
    EXPECT_EQ(value, c.value);
  }
  // InputBox gives back the default on cancel and the typed text on Enter.
  Then({{0, 'x'}, {VK_ESCAPE, 0}});
  EXPECT_EQ(InputBox("Test", "Code:", "dflt"), "dflt");
  Then({{0, 'x'}, {VK_RETURN, 0}});
  EXPECT_EQ(InputBox("Test", "Code:", "dflt"), "x");
}

// What the form holds, read by a timer while it shows; closing it is a cancel.
TEST_F(InputQueryTest, TheFormHasTheFieldAndTwoButtonsAndGoesWithTheCall) {
  // Statics, because the timer callback is a plain function with no captures.
  static HWND dialog;
  static std::vector<std::string> children;
  dialog = nullptr;
  children.clear();
  SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    // The timer fires inside the modal loop, so the active window is the query's form.
    dialog = GetActiveWindow();
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      char cls[32] = {}, text[32] = {};
      GetClassNameA(c, cls, sizeof cls);
      GetWindowTextA(c, text, sizeof text);
      children.push_back(std::string(cls) + ":" + text);
    }
    // Closing the form counts as a cancel: the call returns false and keeps the value.
    PostMessageA(dialog, WM_CLOSE, 0, 0);
  });
  std::string value = "kept";
  EXPECT_FALSE(InputQuery("Caption", "Prompt", value));
  EXPECT_EQ(value, "kept");
  ASSERT_NE(dialog, nullptr);
  // Sorted so the check does not depend on the order of the child windows.
  std::sort(children.begin(), children.end());
  EXPECT_EQ(children, (std::vector<std::string>{"TButton:Cancel", "TButton:OK", "TEdit:kept"}));
  // The form's window is gone by the time InputQuery returns.
  EXPECT_FALSE(IsWindow(dialog));
}

} // namespace

// A reader sees a dialog with the prompt as a label, the field named by it, and typed text.
TEST_F(InputQueryTest, AReaderHearsTheDialogThePromptAndTheField) {
  static std::vector<std::string> heard;
  heard.clear();
  // Inside the modal loop: reads the dialog's role and name, the focused field's role, name and
  // text, then the text of each label child, and presses Escape to close.
  SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    HWND dialog = GetActiveWindow();
    HWND field = GetFocus();
    heard = {std::to_string(static_cast<int>(win32::AccRoleOf({dialog, 0}))),
             win32::AccNameOf({dialog, 0}),
             std::to_string(static_cast<int>(win32::AccRoleOf({field, 0}))),
             win32::AccNameOf({field, 0}), win32::AccTextOf({field, 0})};
    for (const win32::AccNode& n : win32::AccChildrenOf({dialog, 0}))
      if (win32::AccRoleOf(n) == win32::AccRole::kLabel) heard.push_back(win32::AccTextOf(n));
    headless::PressKey(VK_ESCAPE, 0);
  });
  std::string value = "old";
  InputQuery("\xC2\xF5\xEE\xE4", "&\xCA\xEE\xE4:", value);
  EXPECT_EQ(heard,
            (std::vector<std::string>{
                std::to_string(static_cast<int>(win32::AccRole::kDialog)), "Вход",
                std::to_string(static_cast<int>(win32::AccRole::kText)), "Код:", "old", "Код:"}));
}
