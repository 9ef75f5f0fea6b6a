// Sound switched on by the user: a question and a result each play their cue, closing saves
// the switch, and the next start has sound on again.
// ALSA's own configuration sends the default output to a file, so what was played can be
// compared with the cue files.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "e2e/e2e_fixture.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The samples of a cue: what follows the header of the wave file.
std::string Samples(const char* cue) {
  std::string wave = Contents(fs::path(ANKETA_SOURCE_DIR) / "resources" / "sounds" / cue);
  size_t data = wave.find("data");
  return data == std::string::npos ? std::string() : wave.substr(data + 8);
}

class Sound : public E2eTest {
protected:
  void SetUp() override {
    if (!ANKETA_WITH_ALSA) GTEST_SKIP() << "the program was built without ALSA: it plays nothing";
    E2eTest::SetUp();
    played_ = fs::path(app_.folder()) / "played.raw";
    app_.WriteFile("asound.conf", "pcm.!default {\n  type file\n  slave.pcm { type null }\n"
                                  "  file \"" +
                                      played_.string() + "\"\n  format \"raw\"\n}\n");
    app_.SetEnv("ALSA_CONFIG_PATH", (fs::path(app_.folder()) / "asound.conf").string());
  }
  // Each open of the output starts the file afresh: it holds the last cue played.
  bool Played(const char* cue) {
    std::string samples = Samples(cue);
    return WaitFor([&] { return !samples.empty() && Contents(played_) == samples; });
  }
  fs::path played_;
};

TEST_F(Sound, TickingTheBoxIsSavedOnCloseAndKeptAtTheNextStart) {
  app_.WriteFile("cosm.opr", MorningHabits());
  ASSERT_FALSE(app_.ReadFile("anketa.ini")) << "the run starts without settings";
  ASSERT_TRUE(StartAndWaitForMainWindow());
  EXPECT_TRUE(WaitFor([&] { return SoundBoxEmpty(); })) << "no settings: sound off";
  ClickClient(504, 8);
  ASSERT_TRUE(WaitFor([&] { return SoundBoxTicked(); })) << "a click ticks the box";

  ClickClient(336, 32);
  ClickClient(149, 500);
  EXPECT_TRUE(Played("RECYCLE.WAV")) << "the first question's cue";
  fs::remove(played_);
  ClickClient(149, 500);
  EXPECT_TRUE(Played("RECYCLE.WAV")) << "the second question's cue";
  fs::remove(played_);
  ClickClient(149, 500);
  EXPECT_TRUE(Played("NOTIFY.WAV")) << "the result's cue";
  EXPECT_FALSE(ErrorBox()) << "opening the cues reported nothing";

  ClickClient(149, 500); // OK
  std::optional<int> code = CloseWithExitButton();
  ASSERT_TRUE(code.has_value());
  EXPECT_EQ(*code, 0);
  EXPECT_EQ(SavedSoundSetting(), "1") << "closing wrote the setting";

  fs::remove(played_);
  ASSERT_TRUE(StartAndWaitForMainWindow());
  EXPECT_TRUE(WaitFor([&] { return SoundBoxTicked(); })) << "still on after a restart";
  ClickClient(336, 32);
  ClickClient(149, 500);
  EXPECT_TRUE(Played("RECYCLE.WAV")) << "and the first question plays its cue again";
  code = CloseWithExitButton();
  ASSERT_TRUE(code.has_value());
  EXPECT_EQ(*code, 0);
  EXPECT_EQ(SavedSoundSetting(), "1");
}

} // namespace
} // namespace e2e
