/*
 * Implements the helpers and fixture methods that the end-to-end tests share. SetUp starts an Xvfb
 * server and connects the XTest user to it. TearDown checks the program's output for sanitizer
 * reports and saves screenshots and the output when the test failed; it then stops the program,
 * the connection and the server, in that order. Locating the main window fills client_, on which
 * every client-to-screen conversion, click and colour count depends, so LocateClient (reached
 * through StartAndWaitForMainWindow) must succeed before any of those are used.
 */
#include "e2e/e2e_fixture.h"

#include "support/worked_example.h"

#include <X11/keysym.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <sstream>

namespace e2e {

namespace {

constexpr Box kSoundBoxMiddle{499, 6, 5, 4};

// The size check rejects smaller viewable windows of the same TForm1 class.
bool IsMainWindow(const TopWindow& t) {
  return t.viewable && t.kind == "TForm1" && t.place.width >= kClientWidth &&
         t.place.height >= kClientHeight;
}

} // namespace

std::string MorningHabits() {
  return testsupport::MorningHabits();
}

std::string SoundSettingIn(const std::string& ini_text) {
  std::istringstream lines(ini_text);
  std::string line, section;
  while (std::getline(lines, line)) {
    // Dropping a trailing CR lets files with CR LF line ends match in the same way.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A section header changes the current section. Only a SoundOn= line inside [SoundOn] counts,
    // and the first one found wins; rfind with position 0 is a prefix test.
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']')
      section = line.substr(1, line.size() - 2);
    else if (section == "SoundOn" && line.rfind("SoundOn=", 0) == 0)
      return line.substr(line.find('=') + 1);
  }
  return "";
}

void E2eTest::SetUp() {
  ASSERT_TRUE(server_.Start(screen_width_, screen_height_)) << "Xvfb could not be started";
  ASSERT_TRUE(user_.Connect(server_.display())) << "no XTest on " << server_.display();
}

void E2eTest::TearDown() {
  // In a sanitizer build the program reports there what it found, even when it runs on.
  std::string log = app_.Log();
  EXPECT_EQ(log.find("Sanitizer"), std::string::npos) << log;
  EXPECT_EQ(log.find("runtime error:"), std::string::npos) << log;
  if (HasFailure() && user_.display()) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string folder = std::string(ANKETA_BINARY_DIR) + "/Testing/Temporary";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // Parameterised test names contain '/', which would otherwise make a subfolder.
    std::replace(name.begin(), name.end(), '/', '_');
    std::string shot = folder + "/e2e-" + name;
    if (user_.SavePng(user_.ScreenBox(), shot + ".png"))
      std::cerr << "screen saved as " << shot << ".png\n";
    if (std::optional<TopWindow> main = user_.FindByTitle("Test");
        main && user_.SavePng(main->place, shot + "-window.png"))
      std::cerr << "main window saved as " << shot << "-window.png\n";
    std::cerr << "program output:\n" << log << "\n";
  }
  app_.Kill();
  user_.Disconnect();
  server_.Stop();
}

std::optional<TopWindow> E2eTest::MainWindow() {
  return user_.Find(IsMainWindow);
}

std::optional<TopWindow> E2eTest::ErrorBox() {
  return user_.Find(
      [](const TopWindow& t) { return t.viewable && t.title == "Test" && t.kind != "TForm1"; });
}

bool E2eTest::LocateClient() {
  std::optional<TopWindow> main = MainWindow();
  if (!main) return false;
  // The frame is as wide on every side; a caption, if any, adds to the top only.
  int frame = (main->place.width / scale_ - kClientWidth) / 2;
  client_ = {main->place.x + frame * scale_,
             main->place.y + main->place.height - (kClientHeight + frame) * scale_, kClientWidth,
             kClientHeight};
  return true;
}

bool E2eTest::StartAndWaitForMainWindow(int timeout_ms) {
  if (!app_.Start(server_.display())) {
    ADD_FAILURE() << "the program could not be started";
    return false;
  }
  return WaitForMainWindow(timeout_ms);
}

bool E2eTest::WaitForMainWindow(int timeout_ms) {
  // The wait also ends if the program exits, and the second Running check turns that into a
  // failure.
  if (!WaitFor([&] { return LocateClient() || !app_.Running(); }, timeout_ms) || !app_.Running()) {
    ADD_FAILURE() << "the main window did not appear";
    return false;
  }
  // Painted: the exit button's face is drawn over the paper.
  constexpr uint32_t kButtonFace = 0xC0C0C0;
  bool painted = WaitFor(
      [&] {
        // More than 1000 pixels of button face inside the exit button's area.
        return CountColour({208, 488, 75, 25}, kButtonFace) > 1000;
      },
      timeout_ms);
  if (!painted) ADD_FAILURE() << "the main window was not painted";
  return painted;
}

int E2eTest::CountColour(const Box& area, uint32_t colour) {
  int count = 0;
  for (uint32_t p :
       user_.Grab({ScreenX(area.x), ScreenY(area.y), area.width * scale_, area.height * scale_}))
    count += p == colour;
  return count;
}

bool E2eTest::DismissErrorBox() {
  std::optional<TopWindow> box = ErrorBox();
  if (!box) return false;
  user_.MoveTo(box->place.x + box->place.width / 2, box->place.y + box->place.height / 2);
  user_.Tap(XK_Return);
  return WaitFor([&] { return !ErrorBox(); });
}

bool E2eTest::SoundBoxTicked() {
  // Ticked needs more than 4 of the box's 20 client pixels (scaled) to be black; empty needs all
  // of them to be white.
  return CountColour(kSoundBoxMiddle, 0) > 4 * scale_ * scale_;
}

bool E2eTest::SoundBoxEmpty() {
  return CountColour(kSoundBoxMiddle, kWhite) ==
         kSoundBoxMiddle.width * kSoundBoxMiddle.height * scale_ * scale_;
}

std::optional<int> E2eTest::CloseWithExitButton() {
  // Clicks the exit button; nothing comes back if the program is still running after 5 seconds.
  ClickClient(245, 500);
  return app_.WaitExit(5000);
}

} // namespace e2e
