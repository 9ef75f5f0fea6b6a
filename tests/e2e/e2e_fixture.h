// Each test gets its own X server, a user at its screen and a folder to run the program in;
// a failing test leaves a picture of the screen beside the test log.
#pragma once

#include <gtest/gtest.h> // first: Xlib's macros must not meet GoogleTest's names

#include <optional>
#include <string>

#include "e2e/app_process.h"
#include "e2e/x_user.h"
#include "support/x_server.h"

namespace e2e {

// The main window's client area, in pixels.
constexpr int kClientWidth = 649;
constexpr int kClientHeight = 526;
// The system's tooltip background, which the heading, panel and option texts use.
constexpr uint32_t kInfoBk = 0xFFFFE1;
constexpr uint32_t kWhite = 0xFFFFFF;

// The sample questionnaire: one test of two questions, every line ending in CR LF.
std::string MorningHabits();
// What settings text holds under [SoundOn] for SoundOn; empty without that key.
std::string SoundSettingIn(const std::string& ini_text);

class E2eTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the program and waits until its main window is on screen and painted; false
  // (with a test failure) when it is not.
  bool StartAndWaitForMainWindow(int timeout_ms = 15000);
  bool WaitForMainWindow(int timeout_ms = 15000);
  std::optional<TopWindow> MainWindow();
  // A message box of the program: a window on screen titled "Test" other than the main one.
  std::optional<TopWindow> ErrorBox();
  // Answers the message box with Enter and waits until it has gone.
  bool DismissErrorBox();

  // Where a point of the main window's client area is on screen (found by StartAndWait...).
  int ScreenX(int client_x) const { return client_.x + client_x * scale_; }
  int ScreenY(int client_y) const { return client_.y + client_y * scale_; }
  void ClickClient(int x, int y) { user_.Click(ScreenX(x), ScreenY(y)); }
  uint32_t ClientPixel(int x, int y) { return user_.Pixel(ScreenX(x), ScreenY(y)); }
  // How many screen pixels of a client rectangle have the colour.
  int CountColour(const Box& client_area, uint32_t colour);
  // Finds the client area again, after the window has moved.
  bool LocateClient();
  // Closes the program with its exit button and returns its exit code.
  std::optional<int> CloseWithExitButton();
  // The sound box as it shows: ticked (its middle darkened) or empty (its middle white).
  bool SoundBoxTicked();
  bool SoundBoxEmpty();
  // The sound setting in the settings file beside the program; empty without file or key.
  std::string SavedSoundSetting() {
    return SoundSettingIn(app_.ReadFile("anketa.ini").value_or(""));
  }

  // The size of the test's screen, and the scale the program shows its windows at there; a
  // fixture may change them before SetUp.
  int screen_width_ = 1024, screen_height_ = 768;
  int scale_ = 1;
  testsupport::XServer server_;
  XUser user_;
  AppProcess app_;
  Box client_;
};

} // namespace e2e
