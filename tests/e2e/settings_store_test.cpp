// Installed where its user may not write, the program keeps its sound setting in the user's
// store and finds it there at the next start; where the store cannot be written either, the
// close is refused with an error box as before. Root writes through folder permissions, so
// the program runs as the user nobody when the tests run as root.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "e2e/cue_capture.h"
#include "e2e/e2e_fixture.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

struct Row {
  const char* name;
  bool folder_writable; // the program's folder
  bool store_locked;    // the user's data folder is read-only at the first close
  bool saved_beside;    // where the setting lands: beside the program, or in the store
};

const Row kRows[] = {
    {"WritableFolderKeepsTheFileBesideTheProgram", true, false, true},
    {"ReadOnlyFolderKeepsItInTheStore", false, false, false},
    {"UnwritableStoreRefusesTheCloseAsBefore", false, true, false},
};

class SettingsStore : public E2eTest, public ::testing::WithParamInterface<Row> {
protected:
  void SetUp() override {
    E2eTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    folder_ = app_.folder();
    data_ = folder_ / "data";
    fs::create_directory(data_);
    app_.WriteFile("cosm.opr", MorningHabits());
    app_.WriteFile("anketa.ini", "[SoundOn]\r\nSoundOn=0\r\n");
    app_.SetEnv("XDG_DATA_HOME", data_.string());
    app_.SetEnv("HOME", data_.string());
    if (geteuid() == 0) app_.SetUser(kNobody, kNobody);
    chmod(folder_.c_str(), GetParam().folder_writable ? 0777 : 0555);
    chmod(data_.c_str(), GetParam().store_locked ? 0555 : 0777);
  }
  void TearDown() override {
    chmod(folder_.c_str(), 0755); // so the folder can be cleared when we are not root
    chmod(data_.c_str(), 0755);
    E2eTest::TearDown();
  }
  fs::path Stored() const {
    return data_ / ("anketa/VirtualStore" + (folder_ / "anketa.ini").string());
  }

  fs::path folder_, data_;
};

TEST_P(SettingsStore, TheTickedBoxIsSavedAndReadBackAtTheNextStart) {
  const Row& row = GetParam();
  ASSERT_TRUE(StartAndWaitForMainWindow());
  EXPECT_TRUE(WaitFor([&] { return SoundBoxEmpty(); })) << "the file says sound off";
  ClickClient(504, 8);
  ASSERT_TRUE(WaitFor([&] { return SoundBoxTicked(); }));

  if (row.store_locked) {
    ClickClient(245, 500); // the exit button
    ASSERT_TRUE(WaitFor([&] { return ErrorBox().has_value(); })) << "the failed write says so";
    ASSERT_TRUE(DismissErrorBox());
    EXPECT_TRUE(app_.Running()) << "and the window stays open";
    EXPECT_EQ(SavedSoundSetting(), "0");
    EXPECT_FALSE(fs::exists(data_ / "anketa"));
    chmod(data_.c_str(), 0777);
  }
  std::optional<int> code = CloseWithExitButton();
  ASSERT_TRUE(code.has_value());
  EXPECT_EQ(*code, 0);
  if (row.saved_beside) {
    EXPECT_EQ(SavedSoundSetting(), "1");
    EXPECT_FALSE(fs::exists(data_ / "anketa")) << "nothing in the store";
  } else {
    EXPECT_EQ(SoundSettingIn(FileBytes(Stored())), "1") << "in the store at " << Stored();
    EXPECT_EQ(SavedSoundSetting(), "0") << "the file beside the program is untouched";
  }

  ASSERT_TRUE(StartAndWaitForMainWindow());
  EXPECT_TRUE(WaitFor([&] { return SoundBoxTicked(); })) << "read back at the next start";
  code = CloseWithExitButton();
  ASSERT_TRUE(code.has_value());
  EXPECT_EQ(*code, 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, SettingsStore, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                           return std::string(info.param.name);
                         });

} // namespace
} // namespace e2e
