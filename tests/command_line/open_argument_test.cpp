// anketa FOLDER and anketa FILE in process: the folder the program goes on in, and the file its
// window is to read there.
#include <gtest/gtest.h>

#include <sstream>

#include "app/options.h"
#include "app/questionnaire_file.h"
#include "checker_fixture.h"

namespace {

namespace fs = std::filesystem;

// Started in "start" (which holds its own cosm.opr); "quizzes" holds cosm.opr, extra.opr and
// notes.txt, "empty" nothing.
class OpenArgument : public TempFolder {
protected:
  // The "-dash.opr" name starts with a dash, so it can reach RunOptions only after "--".
  void SetUp() override {
    TempFolder::SetUp();
    for (const char* folder : {"start", "quizzes", "empty"})
      fs::create_directory(dir_ / folder);
    for (const char* file : {"start/cosm.opr", "start/extra.opr", "quizzes/cosm.opr",
                             "quizzes/extra.opr", "quizzes/notes.txt", "quizzes/-dash.opr"})
      Write(file, WithEnds(Example()));
    // The current folder is process-wide. It is saved and restored in TearDown so that later tests
    // do not go on inside a removed folder.
    before_ = fs::current_path();
    fs::current_path(dir_ / "start");
  }
  void TearDown() override {
    fs::current_path(before_);
    TempFolder::TearDown();
  }

  fs::path before_;
};

TEST_F(OpenArgument, GoesToTheFolderAndNamesTheFileToRead) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    const char* folder;
    const char* questionnaire;
  };
  const std::string quizzes = (dir_ / "quizzes").string();
  const Case cases[] = {
      {"a folder", {"../quizzes"}, "quizzes", "cosm.opr"},
      {"a folder by its full path", {quizzes}, "quizzes", "cosm.opr"},
      {"a folder with a slash after it", {"../quizzes/"}, "quizzes", "cosm.opr"},
      {"a folder without cosm.opr", {"../empty"}, "empty", "cosm.opr"},
      {"the current folder", {"."}, "start", "cosm.opr"},
      {"a file in another folder", {"../quizzes/extra.opr"}, "quizzes", "extra.opr"},
      {"a file by its full path", {quizzes + "/extra.opr"}, "quizzes", "extra.opr"},
      {"a file in the current folder", {"extra.opr"}, "start", "extra.opr"},
      {"a file of another type", {"../quizzes/notes.txt"}, "quizzes", "notes.txt"},
      {"a file named like an option, after --",
       {"--", "../quizzes/-dash.opr"},
       "quizzes",
       "-dash.opr"},
  };
  // Each case starts from "start" again, because a successful run changes the current folder.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::current_path(dir_ / "start");
    // A folder argument, even one without cosm.opr, leaves the name at kDefaultQuestionnaire; a
    // file argument replaces it with the bare file name.
    std::string questionnaire = kDefaultQuestionnaire;
    std::ostringstream out, err;
    // nullopt means RunOptions lets the program go on, and a successful open prints nothing to
    // either stream.
    EXPECT_EQ(RunOptions(c.args, questionnaire, out, err), std::nullopt);
    // equivalent compares the folders themselves, so a spelling with ".." or a full path still
    // matches.
    EXPECT_TRUE(fs::equivalent(fs::current_path(), dir_ / c.folder)) << fs::current_path();
    EXPECT_EQ(questionnaire, c.questionnaire);
    EXPECT_EQ(out.str() + err.str(), "");
  }
}

// Covers a missing file, a missing folder, and a path that uses a file as a folder.
TEST_F(OpenArgument, APathThatCannotBeOpenedChangesNothing) {
  for (const char* path : {"missing.opr", "../missing", "cosm.opr/inside.opr"}) {
    SCOPED_TRACE(path);
    std::string questionnaire = kDefaultQuestionnaire;
    std::ostringstream out, err;
    // On failure RunOptions returns 2 and leaves both the current folder and the questionnaire
    // name as they were.
    EXPECT_EQ(RunOptions({path}, questionnaire, out, err), 2);
    EXPECT_TRUE(fs::equivalent(fs::current_path(), dir_ / "start"));
    EXPECT_EQ(questionnaire, kDefaultQuestionnaire);
    // rfind at position 0 tests a prefix: the reason after the colon comes from the system and is
    // not pinned.
    EXPECT_EQ(err.str().rfind(std::string("anketa: cannot open ") + path + ": ", 0), 0u)
        << err.str();
  }
}

} // namespace
