// The program installed into a prefix of its own, started the way its menu entry starts it:
// in the installed sample's folder. Its hive is found from where the program is, and names
// the installed cue sounds; F10 closes it, and the setting lands beside the program.
#include <X11/keysym.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "e2e/cue_capture.h"
#include "e2e/e2e_fixture.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

class Installed : public E2eTest {
protected:
  void SetUp() override {
    E2eTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    prefix_ = fs::path(app_.folder()) / "prefix";
    std::string log = (fs::path(app_.folder()) / "install.log").string();
    std::string install = std::string(ANKETA_CMAKE_COMMAND) + " --install " + ANKETA_BINARY_DIR +
                          " --prefix " + prefix_.string() + " >" + log + " 2>&1";
    ASSERT_EQ(std::system(install.c_str()), 0) << FileBytes(log);
    app_.SetProgram((prefix_ / "bin/anketa").string());
    app_.SetWorkingFolder((prefix_ / "share/anketa").string());
    cues_.emplace(app_);
  }

  fs::path prefix_;
  std::optional<CueCapture> cues_;
};

TEST_F(Installed, RunsTheSampleWithItsCuesAndClosesWithF10) {
  ASSERT_TRUE(StartAndWaitForMainWindow());
  ClickClient(504, 8);
  ASSERT_TRUE(WaitFor([&] { return SoundBoxTicked(); })) << "sound on";

  // Without ALSA the program plays nothing, and there is nothing to hear.
  auto played = [&](const char* cue) { return !ANKETA_WITH_ALSA || cues_->Played(cue); };

  // The sample's first test, one answer to each question, to its result.
  ClickClient(336, 32);
  ClickClient(149, 500);
  EXPECT_TRUE(played("RECYCLE.WAV")) << "the installed question cue";
  cues_->Forget();
  ClickClient(304, 32);
  ClickClient(149, 500);
  EXPECT_TRUE(played("RECYCLE.WAV"));
  ClickClient(304, 32);
  ClickClient(149, 500);
  EXPECT_TRUE(played("NOTIFY.WAV")) << "the installed result cue";
  EXPECT_FALSE(ErrorBox());

  user_.Tap(XK_F10);
  std::optional<int> code = app_.WaitExit(5000);
  ASSERT_TRUE(code.has_value()) << "F10 closes the program";
  EXPECT_EQ(*code, 0);
  EXPECT_EQ(SoundSettingIn(FileBytes(prefix_ / "bin/anketa.ini")), "1");
}

} // namespace
} // namespace e2e
