// Started on a questionnaire file or a folder, the program runs in that folder and reads that
// file (or the folder's cosm.opr) instead of the cosm.opr of the folder it was started from;
// its settings stay beside the program.
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/e2e_fixture.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

constexpr Box kPanel{8, 24, 281, 393};

// A questionnaire of `count` tests, each the sample under a name of its own.
std::string Tests(int count) {
  std::string all;
  for (int i = 1; i <= count; ++i) {
    std::string test = MorningHabits();
    test.replace(test.find("Morning habits"), 14, "Test " + std::to_string(i));
    all += test;
  }
  return all;
}

// The program's own folder (where it is started) holds a cosm.opr of one test; "quizzes"
// beside it holds a cosm.opr of two tests and three.opr of three.
class OpenArgument : public E2eTest {
protected:
  void SetUp() override {
    E2eTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    fs::create_directory(fs::path(app_.folder()) / "quizzes");
    app_.WriteFile("cosm.opr", Tests(1));
    app_.WriteFile("quizzes/cosm.opr", Tests(2));
    app_.WriteFile("quizzes/three.opr", Tests(3));
  }

  // A click on the list's row (from 1).
  void PickRow(int row) { ClickClient(336, 24 + 2 + 13 * (row - 1) + 6); }
  // The panel shows a test's description: a test was picked.
  bool DescriptionShows(int timeout_ms = 5000) {
    return WaitFor([&] { return CountColour(kPanel, kInfoBk) > kPanel.width * kPanel.height / 2; },
                   timeout_ms);
  }

  // Closes the window and checks that the sound setting was saved beside the program.
  void CloseAndExpectTheSettingsBesideTheProgram() {
    std::optional<int> code = CloseWithExitButton();
    ASSERT_TRUE(code.has_value()) << "the exit button ends the program";
    EXPECT_EQ(*code, 0);
    EXPECT_EQ(SavedSoundSetting(), "0");
  }
};

TEST_F(OpenArgument, AFileInAnotherFolderIsReadInPlaceOfCosmOpr) {
  app_.SetArguments({"quizzes/three.opr"});
  ASSERT_TRUE(StartAndWaitForMainWindow());
  // Only three.opr has a third test; picking it reads the file again from the top.
  PickRow(3);
  EXPECT_TRUE(DescriptionShows()) << "the third test of three.opr";
  CloseAndExpectTheSettingsBesideTheProgram();
}

TEST_F(OpenArgument, AFolderIsReadFromItsCosmOpr) {
  app_.SetArguments({(fs::path(app_.folder()) / "quizzes").string()});
  ASSERT_TRUE(StartAndWaitForMainWindow());
  PickRow(3);
  EXPECT_FALSE(DescriptionShows(1000)) << "a third test: three.opr was read";
  PickRow(2);
  EXPECT_TRUE(DescriptionShows()) << "no second test: the starting folder's cosm.opr was read";
  CloseAndExpectTheSettingsBesideTheProgram();
}

} // namespace
} // namespace e2e
