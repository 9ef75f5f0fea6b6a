// Start-up and closing: the sound setting in the settings file, the media folder from the
// registry, and a settings file that cannot be written.
#include <gtest/gtest.h>

#include "main_window_fixture.h"

namespace {

class Settings : public MainWindowTest {
protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    lock_ = std::make_unique<SettingsFileLock>();
    ini_ = TForm1::SettingsFileName();
    fs::remove_all(ini_);
  }
  void TearDown() override {
    fs::remove_all(ini_);
    lock_.reset();
    MainWindowTest::TearDown();
  }
  void WriteIni(const std::string& text) {
    std::ofstream(ini_, std::ios::binary | std::ios::trunc) << text;
  }
  std::string ReadIni() {
    std::ifstream in(ini_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string IniValue() {
    char buffer[64] = {};
    GetPrivateProfileStringA("SoundOn", "SoundOn", "<none>", buffer, sizeof buffer, ini_.c_str());
    return buffer;
  }
  // Closes the window the way the exit button does; true when the program would end.
  bool CloseByExitButton() {
    headless::Click(ScreenPoint(Form1->Button2, 10, 10));
    return headless::PumpMessages();
  }

  std::unique_ptr<SettingsFileLock> lock_;
  std::string ini_;
};

TEST_F(Settings, WithoutAFileTheBoxStartsUncheckedAndClosingWritesZero) {
  WriteQuestionnaire(kMorningHabits);
  Create();
  EXPECT_FALSE(Form1->SoundOnBox->Checked());
  EXPECT_FALSE(Form1->SoundEnabled);
  EXPECT_FALSE(fs::exists(ini_));
  EXPECT_TRUE(CloseByExitButton());
  EXPECT_EQ(IniValue(), "0");
  EXPECT_NE(ReadIni().find("[SoundOn]"), std::string::npos);
  EXPECT_TRUE(headless::MessageBoxes().empty());
  // The questionnaire file is closed by then.
  EXPECT_FALSE(Form1->QuestionnaireFile.IsOpen());
}

TEST_F(Settings, TheStoredValueConvertsLikeANumberLine) {
  struct Case {
    std::string value;
    bool ticked;
  } cases[] = {{"1", true},  {"2", true},   {"-5", true}, {"0x10", true}, {"0X1f", true},
               {"0", false}, {"on", false}, {"", false},  {"1x", false},  {"0x", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("SoundOn=" + c.value);
    Application->DestroyComponents();
    headless::Install();
    WriteIni("[SoundOn]\r\nSoundOn=" + c.value + "\r\n");
    Create();
    EXPECT_EQ(Form1->SoundOnBox->Checked(), c.ticked);
    EXPECT_EQ(Form1->SoundEnabled, c.ticked);
  }
}

TEST_F(Settings, ClosingWritesTheBoxAsItStands) {
  WriteIni("[Other]\r\nKey=kept\r\n[SoundOn]\r\nSoundOn=0x10\r\n");
  Create();
  ASSERT_TRUE(Form1->SoundOnBox->Checked());
  ClickCentre(Form1->SoundOnBox); // off
  EXPECT_FALSE(Form1->SoundEnabled);
  ClickCentre(Form1->SoundOnBox); // on again
  EXPECT_TRUE(Form1->SoundEnabled);
  EXPECT_TRUE(CloseByExitButton());
  EXPECT_EQ(IniValue(), "1");
  char other[16] = {};
  GetPrivateProfileStringA("Other", "Key", "", other, sizeof other, ini_.c_str());
  EXPECT_STREQ(other, "kept");
}

TEST_F(Settings, AFailedWriteIsReportedAndTheWindowStaysOpen) {
  WriteQuestionnaire(kMorningHabits);
  Create();
  fs::create_directory(ini_); // a folder where the file should go: the write fails
  EXPECT_FALSE(CloseByExitButton());
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Unable to write to " + ini_ + "."});
  ASSERT_NE(Form1, nullptr);
  EXPECT_TRUE(IsWindowVisible(Form1->Handle()));
  // The questionnaire was closed; the next reading step opens it again.
  SelectTest(0);
  EXPECT_EQ(Panel(), "Two questions about how you start the day.");
  fs::remove(ini_);
  EXPECT_TRUE(CloseByExitButton());
  EXPECT_EQ(IniValue(), "0");
}

TEST_F(Settings, MediaFolderFromTheRegistry) {
  struct Case {
    std::string valueLine;
    std::string folder;
  } cases[] = {
      {"\"MediaPath\"=\"C:\\\\Windows\\\\Media\"", "C:\\Windows\\Media"},
      {"\"MediaPath\"=\"C:\\\\Media\\\\\"", "C:\\Media\\"},
      // An expandable string is taken as stored.
      {"\"MediaPath\"=hex(2):25,57,49,4e,44,49,52,25,00", "%WINDIR%"},
      {"\"Other\"=\"x\"", ""},
      {"\"MediaPath\"=\"\"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.valueLine);
    Application->DestroyComponents();
    headless::Install();
    SetMediaPathLine(c.valueLine);
    Create();
    EXPECT_EQ(Form1->MediaFolder, c.folder);
    EXPECT_TRUE(headless::MessageBoxes().empty());
  }
  // No hive at all: the key cannot be opened.
  Application->DestroyComponents();
  headless::Install();
  win32::SetRegistryHive(HKEY_LOCAL_MACHINE, (dir_ / "missing.reg").string());
  Create();
  EXPECT_EQ(Form1->MediaFolder, "");
  EXPECT_TRUE(headless::MessageBoxes().empty());
}

TEST_F(Settings, ARegistryValueOfTheWrongTypeEndsStartUpButTheWindowOpens) {
  WriteQuestionnaire(kMorningHabits);
  WriteIni("[SoundOn]\r\nSoundOn=1\r\n");
  SetMediaPathLine("\"MediaPath\"=dword:00000001");
  Create();
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Invalid data type for 'MediaPath'"});
  EXPECT_TRUE(IsWindowVisible(Form1->Handle()));
  EXPECT_EQ(Form1->ListBox1->Items()->Count(), 1); // read before the failure
  EXPECT_FALSE(Form1->SoundOnBox->Checked());      // never read: sound stays off
  EXPECT_FALSE(Form1->SoundEnabled);
  EXPECT_EQ(Form1->MediaFolder, "");
}

} // namespace
