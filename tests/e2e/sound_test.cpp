// Sound switched on by the user: a question and a result each play their cue, closing saves
// the switch, and the next start has sound on again.
#include <optional>

#include "e2e/cue_capture.h"
#include "e2e/e2e_fixture.h"

namespace e2e {
namespace {

// Runs the shared end-to-end set-up only when the program can play sound, then records the cues it
// plays.
class Sound : public E2eTest {
protected:
  void SetUp() override {
    // Checked first, so a build without ALSA skips before the base set-up runs.
    if (!ANKETA_WITH_ALSA) GTEST_SKIP() << "the program was built without ALSA: it plays nothing";
    E2eTest::SetUp();
    // The capture is built from app_ only after the base set-up, which is why it is held in an
    // optional rather than made with the fixture.
    cues_.emplace(app_);
  }
  bool Played(const char* cue) { return cues_->Played(cue); }

  std::optional<CueCapture> cues_;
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
  // Forgetting what was heard makes the next check see only the second question's cue, since both
  // questions play the same file.
  cues_->Forget();
  ClickClient(149, 500);
  EXPECT_TRUE(Played("RECYCLE.WAV")) << "the second question's cue";
  cues_->Forget();
  ClickClient(149, 500);
  EXPECT_TRUE(Played("NOTIFY.WAV")) << "the result's cue";
  EXPECT_FALSE(ErrorBox()) << "opening the cues reported nothing";

  ClickClient(149, 500); // OK
  std::optional<int> code = CloseWithExitButton();
  ASSERT_TRUE(code.has_value());
  EXPECT_EQ(*code, 0);
  EXPECT_EQ(SavedSoundSetting(), "1") << "closing wrote the setting";

  // Cleared before the restart so the check below counts only what the second run plays.
  cues_->Forget();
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
