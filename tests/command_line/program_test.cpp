// The program itself, started with options as an author starts it: without any display.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <regex>

#include "checker_fixture.h"

namespace {

// The exact usage block: help output must start with it, and every refusal for an unknown or
// malformed argument ends with it after its one-line message.
const std::string kUsage =
    "usage: anketa [--journal JOURNAL] [FOLDER | FILE]\n"
    "       anketa --check [--fix -o OUT] [FILE]\n"
    "       anketa --results [--csv] [--answers] [--since DATE] [--test NAME]\n"
    "                        [--participant ID] [JOURNAL]\n"
    "       anketa --forget ID [JOURNAL]\n"
    "       anketa --help | --version\n";

// What one run left behind: the exit status and the full contents of the two redirected streams.
struct Outcome {
  int exitCode;
  std::string out;
  std::string err;
};

class Program : public TempFolder {
protected:
  void SetUp() override {
    TempFolder::SetUp();
    Write("cosm.opr", WithEnds(Example()));
  }

  // Runs anketa in the folder with no X server to talk to.
  Outcome Run(const std::string& args) {
    // Unsetting both display variables makes any attempt to open a window fail, so a passing run
    // proves the path never needed one. Output goes to files inside the temp folder and is read
    // back after the shell returns.
    const std::string command = "cd '" + dir_.string() +
                                "' && env -u DISPLAY -u WAYLAND_DISPLAY '" + ANKETA_PROGRAM + "' " +
                                args + " >stdout.txt 2>stderr.txt";
    const int status = std::system(command.c_str());
    // Only a normal exit gives a meaningful WEXITSTATUS; a run killed by a signal is reported here
    // with the command that caused it.
    EXPECT_TRUE(WIFEXITED(status)) << command;
    return {WEXITSTATUS(status), Read("stdout.txt"), Read("stderr.txt")};
  }

  // Arguments, and all the program is to write on standard error: nothing else is written,
  // and the exit code is 2.
  using Refusals = std::vector<std::pair<std::string, std::string>>;
  void ExpectRefusals(const Refusals& cases) {
    for (const auto& [args, err] : cases) {
      SCOPED_TRACE(args);
      const Outcome o = Run(args);
      EXPECT_EQ(o.exitCode, 2);
      EXPECT_EQ(o.out, "");
      EXPECT_EQ(o.err, err);
    }
  }
};

TEST_F(Program, ChecksTheQuestionnaireOfTheFolderWithoutADisplay) {
  const Outcome o = Run("--check");
  EXPECT_EQ(o.exitCode, 0);
  EXPECT_EQ(o.out, "cosm.opr: 1 test, 0 errors, 0 warnings\n");
  EXPECT_EQ(o.err, "");
}

TEST_F(Program, ExitCodeSaysWhetherTheFileHasErrorsOrCannotBeRead) {
  Write("broken.opr", WithEnds(Edited([](Lines& l) { l[7] = "two"; })));
  Write("warned.opr", WithEnds(Edited([](Lines& l) { l[6] = "Alarm & snooze"; })));
  struct Expected {
    const char* args;
    int exitCode;
    std::string out;
    std::string err;
  };
  // Errors give exit code 1, warnings alone still give 0, and a file that cannot be read gives 2
  // with the message on standard error and nothing on standard output.
  const Expected cases[] = {
      {"--check broken.opr", 1,
       "broken.opr:8: error: score \"two\" is not a valid number\n"
       "broken.opr: 1 test, 1 error, 0 warnings\n",
       ""},
      {"--check warned.opr", 0,
       "warned.opr:7: warning: \"&\" in the option text is not shown: it underlines the letter "
       "after it (write \"&&\" for \"&\")\n"
       "warned.opr: 1 test, 0 errors, 1 warning\n",
       ""},
      {"--check missing.opr", 2, "",
       "anketa: cannot read missing.opr: No such file or directory\n"},
      {"--check .", 2, "", "anketa: cannot read .: Is a directory\n"},
  };
  for (const Expected& c : cases) {
    SCOPED_TRACE(c.args);
    const Outcome o = Run(c.args);
    EXPECT_EQ(o.exitCode, c.exitCode);
    EXPECT_EQ(o.out, c.out);
    EXPECT_EQ(o.err, c.err);
  }
}

TEST_F(Program, TellsItsUsageAndVersion) {
  for (const char* help : {"--help", "-h"}) {
    const Outcome o = Run(help);
    EXPECT_EQ(o.exitCode, 0);
    // rfind at position 0 is true only when the output begins with kUsage.
    EXPECT_EQ(o.out.rfind(kUsage, 0), 0u);
    // The help goes on past the usage block with a line for --check [FILE], which the usage block
    // itself does not contain.
    EXPECT_NE(o.out.find("--check [FILE]"), std::string::npos);
  }
  const Outcome version = Run("--version");
  EXPECT_EQ(version.exitCode, 0);
  // regex_match must match the whole output: the program name, three dot-separated numbers and a
  // single line end.
  EXPECT_TRUE(std::regex_match(version.out, std::regex(R"(anketa \d+\.\d+\.\d+\n)")))
      << version.out;
}

TEST_F(Program, ReadsAResultsJournalWithoutADisplay) {
  const Outcome o = Run("--results --csv missing.sqlite");
  EXPECT_EQ(o.exitCode, 2);
  EXPECT_EQ(o.out, "");
  // The message names the journal by its full path inside the folder, not by the relative argument
  // that was given.
  EXPECT_EQ(o.err, "anketa: results journal " + (dir_ / "missing.sqlite").string() +
                       ": cannot open: No such file or directory\n");
  // A journal that fails to open is not created as a side effect of the attempt.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "missing.sqlite"));
}

TEST_F(Program, AnythingItDoesNotKnowGivesTheUsageAndExitCode2) {
  Refusals cases = {
      {"--frob", "anketa: unknown option --frob\n"},
      {"-x", "anketa: unknown option -x\n"},
      {"--check --output", "anketa: --output needs a value\n"},
      {"--check --fix cosm.opr", "anketa: --fix needs -o OUT\n"},
      {"--check -o out.opr", "anketa: -o goes with --check --fix\n"},
      {"--check a.opr b.opr", "anketa: --check takes one file\n"},
      {"cosm.opr stray.opr", "anketa: unexpected argument stray.opr\n"},
  };
  // Every one-line refusal here is followed by the usage block, so kUsage is appended to each
  // expected message before comparing.
  for (auto& [args, err] : cases)
    err += kUsage;
  ExpectRefusals(cases);
}

// Started on a path it cannot open, the program says so in one line and ends with exit
// code 2; with no display to open, reaching the window would end it with exit code 1.
TEST_F(Program, APathThatCannotBeOpenedEndsItBeforeAnyWindow) {
  ::mkfifo((dir_ / "pipe").c_str(), 0600);
  // The pipe made above exists but is neither a regular file nor a folder, so it gets its own
  // message rather than an errno text.
  ExpectRefusals({
      {"missing.opr", "anketa: cannot open missing.opr: No such file or directory\n"},
      {"missing/", "anketa: cannot open missing/: No such file or directory\n"},
      {"cosm.opr/inside.opr", "anketa: cannot open cosm.opr/inside.opr: Not a directory\n"},
      {"pipe", "anketa: cannot open pipe: not a file or a folder\n"},
  });
}

TEST_F(Program, FixWritesARepairedCopyAndChecksIt) {
  const std::string lfOnly = WithEnds(Example(), "\n");
  Write("authored.opr", lfOnly);
  // The repaired copy goes to fixed.opr; the notes name the input file, and the check that follows
  // names the output.
  const Outcome o = Run("--check --fix authored.opr -o fixed.opr");
  EXPECT_EQ(o.exitCode, 0);
  EXPECT_EQ(o.out, "authored.opr:1: note: 32 line ends of LF alone now CR LF\n"
                   "anketa: wrote fixed.opr\n"
                   "fixed.opr: 1 test, 0 errors, 0 warnings\n");
  EXPECT_EQ(Read("fixed.opr"), WithEnds(Example()));
  // The input keeps its LF-only ends: only the -o file is written.
  EXPECT_EQ(Read("authored.opr"), lfOnly);
}

TEST_F(Program, FixNeverOverwritesItsInput) {
  const std::string lfOnly = WithEnds(Example(), "\n");
  Write("authored.opr", lfOnly);
  std::filesystem::create_symlink(dir_ / "authored.opr", dir_ / "link.opr");
  // The same file given plainly, with a leading ./ and through a symlink; every spelling must be
  // refused, so the comparison cannot be on the text of the path.
  for (const char* out : {"authored.opr", "./authored.opr", "link.opr"}) {
    SCOPED_TRACE(out);
    const Outcome o = Run(std::string("--check --fix authored.opr -o ") + out);
    EXPECT_EQ(o.exitCode, 2);
    EXPECT_EQ(o.err, std::string("anketa: ") + out +
                         " is authored.opr itself: --fix never overwrites it\n");
    EXPECT_EQ(Read("authored.opr"), lfOnly);
  }
}

} // namespace
