// The shell components on the real main window: the splash while the form data is read, the
// title bar taken off, the hot key that closes the window from any program.
#include <gtest/gtest.h>

#include "main_window_fixture.h"

namespace {

using ShellComponents = MainWindowTest;

TEST_F(ShellComponents, TheSplashShowsWhileTheFormIsReadAndTheTitleBarIsGone) {
  WriteQuestionnaire(kMorningHabits);
  DWORD before = headless::Now();
  Start();
  EXPECT_EQ(headless::Now() - before, 1200u);
  EXPECT_TRUE(Form1->StartMark1->Active());
  EXPECT_EQ(Form1->StartMark1->Picture()->Width(), 300);
  EXPECT_EQ(Form1->StartMark1->Picture()->Height(), 297);
  EXPECT_EQ(Screen->FormCount(), 1); // the splash is gone

  EXPECT_FALSE(Form1->Titlebar1->Visible());
  LONG style = GetWindowLongA(Form1->Handle(), GWL_STYLE);
  EXPECT_EQ(style & WS_CAPTION, WS_DLGFRAME);
  EXPECT_TRUE(style & DS_MODALFRAME);
  RECT client{}, window{};
  GetClientRect(Form1->Handle(), &client);
  GetWindowRect(Form1->Handle(), &window);
  EXPECT_EQ(client.right, 649);
  EXPECT_EQ(client.bottom, 526);
  // A dialog frame all round and nothing above the client area.
  const int frame = GetSystemMetrics(SM_CXDLGFRAME);
  EXPECT_EQ(window.right - window.left, 649 + 2 * frame);
  EXPECT_EQ(window.bottom - window.top, 526 + 2 * frame);

  // The guard found no other copy: the program runs on.
  EXPECT_TRUE(Form1->DisableSecondCopy->Enabled());
  EXPECT_TRUE(headless::MessageBoxes().empty());
}

TEST_F(ShellComponents, F10PressedInAnotherProgramClosesTheWindow) {
  SettingsFileLock lock; // closing writes the shared settings file
  std::string ini = TForm1::SettingsFileName();
  bool hadIni = fs::exists(ini);
  WriteQuestionnaire(kMorningHabits);
  Create();
  ASSERT_TRUE(Form1->zetHotKey1->Registered());
  EXPECT_TRUE(headless::Instance().KeyGrabbedByUs(0, VK_F10));

  headless::PressHotKeyElsewhere(0, VK_F10);
  EXPECT_TRUE(headless::PumpMessages()); // the main window closed: the program ends
  EXPECT_FALSE(Form1->QuestionnaireFile.IsOpen());

  Application->DestroyComponents();
  Form1 = nullptr;
  EXPECT_FALSE(headless::Instance().KeyGrabbedByUs(0, VK_F10));
  if (!hadIni) fs::remove(ini);
}

} // namespace
