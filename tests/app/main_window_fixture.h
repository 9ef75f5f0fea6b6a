// The real main window on the headless desktop, started in a private folder that holds the
// questionnaire, a registry hive and the cue sounds; cues go to a recorder, boxes to the log.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Unit1.h"
#include "questionnaire_fixture.h"
#include "win32/headless/headless.h"
#include "win32/kernel/audio_sink.h"
#include "win32/kernel/registry_hive.h"

namespace fs = std::filesystem;

// Every test program of this folder shares one settings file (its own path + ".ini"); tests
// that read or write it hold this lock, so parallel test processes do not see each other's.
class SettingsFileLock {
public:
  SettingsFileLock() {
    fd_ =
        ::open((TForm1::SettingsFileName() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ >= 0) ::flock(fd_, LOCK_EX);
  }
  ~SettingsFileLock() {
    if (fd_ >= 0) ::close(fd_);
  }

private:
  int fd_ = -1;
};

class MainWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    headless::Install();
    oldDir_ = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "anketa-app-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    const char* runtime = ::getenv("XDG_RUNTIME_DIR");
    oldRuntimeDir_ = runtime ? std::make_optional<std::string>(runtime) : std::nullopt;
    fs::current_path(dir_);
    media_ = (dir_ / "media").string();
    fs::create_directory(media_);
    for (const char* cue : {"RECYCLE.WAV", "NOTIFY.WAV"})
      fs::copy_file(fs::path(ANKETA_SOURCE_DIR) / "resources" / "sounds" / cue,
                    fs::path(media_) / cue);
    SetMediaPathLine("\"MediaPath\"=\"" + media_ + "\"");
    sink_ = std::make_shared<win32::RecordingAudioSink>();
    win32::SetAudioSink(sink_);
  }

  void TearDown() override {
    Application->DestroyComponents();
    Form1 = nullptr;
    TForm1::QuestionnaireName = kDefaultQuestionnaire;
    win32::SetAudioSink(nullptr);
    win32::SetRegistryHive(HKEY_LOCAL_MACHINE, "");
    if (oldRuntimeDir_)
      ::setenv("XDG_RUNTIME_DIR", oldRuntimeDir_->c_str(), 1);
    else
      ::unsetenv("XDG_RUNTIME_DIR");
    fs::current_path(oldDir_);
    fs::remove_all(dir_);
  }

  void WriteQuestionnaire(const std::string& bytes) {
    std::ofstream("cosm.opr", std::ios::binary | std::ios::trunc) << bytes;
  }

  // The machine hive with this line under the media key (empty: the key has no values).
  void SetMediaPathLine(const std::string& valueLine) {
    std::string hive = (dir_ / "machine.reg").string();
    std::ofstream(hive, std::ios::binary | std::ios::trunc)
        << "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion]\n"
        << valueLine << "\n";
    win32::SetRegistryHive(HKEY_LOCAL_MACHINE, hive);
  }

  // Makes the main window as the program does (settings file included) and shows it.
  void Create() {
    // The single-instance lock lives in the runtime folder: a fresh one for every window made
    // here, so each is a first copy, whatever else runs on the machine.
    fs::path runtime = dir_ / ("run" + std::to_string(++windowsMade_));
    fs::create_directory(runtime);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    Application->SetTitle("Test");
    Application->CreateForm(Form1);
    Form1->Show();
    Pump();
  }
  // The same, with the sound switch set as the test needs, whatever the settings file says.
  void Start(bool sound = false) {
    {
      SettingsFileLock lock;
      Create();
    }
    Form1->SoundOnBox->SetChecked(sound);
    sink_->Clear();
  }

  static void Pump() { headless::PumpMessages(); }

  static POINT ScreenPoint(TControl* control, int x, int y) {
    TPoint p = control->ClientToScreen(TPoint(x, y));
    return POINT{p.X, p.Y};
  }
  static void ClickAt(TControl* control, int x, int y) {
    headless::Click(ScreenPoint(control, x, y));
    Pump();
  }
  static void ClickCentre(TControl* control) {
    ClickAt(control, control->Width() / 2, control->Height() / 2);
  }

  // The way a user picks a test: a click on its row of the list.
  void SelectTest(int index) {
    TListBox* list = Form1->ListBox1;
    ClickAt(list, 20, index * list->ItemHeight() + list->ItemHeight() / 2);
  }
  void PressAdvance() { ClickCentre(Form1->Button1); }
  void Tick(int slot) { ClickCentre(Form1->Options[slot - 1].Box); }

  static std::string Heading() { return Form1->Label1->Caption(); }
  static std::string Panel() { return Form1->StaticText1->Caption(); }
  static std::string AdvanceCaption() { return Form1->Button1->Caption(); }

  static std::vector<std::string> BoxTexts() {
    std::vector<std::string> texts;
    for (const auto& box : headless::MessageBoxes())
      texts.push_back(box.text);
    return texts;
  }
  // A message as the error box shows it: a full stop after a byte above ".".
  static std::string AsReported(std::string message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message += '.';
    return message;
  }
  // The files opened on the sound device, in order.
  std::vector<std::string> CuesOpened() const {
    std::vector<std::string> names;
    for (const auto& e : sink_->Events())
      if (e.kind == win32::AudioEvent::Kind::kOpen) names.push_back(e.file_name);
    return names;
  }
  std::string Cue(const char* name) const { return media_ + "\\" + name; }

  // The option texts on screen, slot by slot.
  static std::vector<std::string> OptionTexts() {
    std::vector<std::string> texts;
    for (int k = 0; k < Form1->OptionCount; ++k)
      texts.push_back(Form1->Options[k].Text->Caption());
    return texts;
  }
  // Answer controls that exist as children of the window, in or out of the table.
  static int AnswerControls() {
    int n = 0;
    for (int i = 0; i < Form1->ControlCount(); ++i) {
      TControl* c = Form1->Controls(i);
      if (c != Form1->StaticText1 && c != Form1->SoundOnBox &&
          (dynamic_cast<TStaticText*>(c) || dynamic_cast<TButtonControl*>(c)))
        ++n;
    }
    return n;
  }

  fs::path oldDir_, dir_;
  std::optional<std::string> oldRuntimeDir_;
  int windowsMade_ = 0;
  std::string media_;
  std::shared_ptr<win32::RecordingAudioSink> sink_;
};
