// The program itself, started with options as an author starts it: without any display.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <regex>

#include "checker_fixture.h"

namespace {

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
    const std::string command = "cd '" + dir_.string() +
                                "' && env -u DISPLAY -u WAYLAND_DISPLAY '" + ANKETA_PROGRAM + "' " +
                                args + " >stdout.txt 2>stderr.txt";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status)) << command;
    return {WEXITSTATUS(status), Read("stdout.txt"), Read("stderr.txt")};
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
    EXPECT_EQ(
        o.out.rfind("usage: anketa [--check [--fix -o OUT] [FILE]] [--help] [--version]\n", 0), 0u);
    EXPECT_NE(o.out.find("--check [FILE]"), std::string::npos);
  }
  const Outcome version = Run("--version");
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_TRUE(std::regex_match(version.out, std::regex(R"(anketa \d+\.\d+\.\d+\n)")))
      << version.out;
}

TEST_F(Program, AnythingItDoesNotKnowGivesTheUsageLineAndExitCode2) {
  const std::string usage = "usage: anketa [--check [--fix -o OUT] [FILE]] [--help] [--version]\n";
  const std::pair<const char*, const char*> cases[] = {
      {"--frob", "anketa: unknown option --frob\n"},
      {"-x", "anketa: unknown option -x\n"},
      {"--check --output", "anketa: --output needs a value\n"},
      {"--check --fix cosm.opr", "anketa: --fix needs -o OUT\n"},
      {"--check -o out.opr", "anketa: -o goes with --check --fix\n"},
      {"--check a.opr b.opr", "anketa: --check takes one file\n"},
      {"stray.opr", "anketa: unexpected argument stray.opr\n"},
  };
  for (const auto& [args, message] : cases) {
    SCOPED_TRACE(args);
    const Outcome o = Run(args);
    EXPECT_EQ(o.exitCode, 2);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, message + usage);
  }
}

TEST_F(Program, FixWritesARepairedCopyAndChecksIt) {
  const std::string lfOnly = WithEnds(Example(), "\n");
  Write("authored.opr", lfOnly);
  const Outcome o = Run("--check --fix authored.opr -o fixed.opr");
  EXPECT_EQ(o.exitCode, 0);
  EXPECT_EQ(o.out, "authored.opr:1: note: 32 line ends of LF alone now CR LF\n"
                   "anketa: wrote fixed.opr\n"
                   "fixed.opr: 1 test, 0 errors, 0 warnings\n");
  EXPECT_EQ(Read("fixed.opr"), WithEnds(Example()));
  EXPECT_EQ(Read("authored.opr"), lfOnly);
}

TEST_F(Program, FixNeverOverwritesItsInput) {
  const std::string lfOnly = WithEnds(Example(), "\n");
  Write("authored.opr", lfOnly);
  std::filesystem::create_symlink(dir_ / "authored.opr", dir_ / "link.opr");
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
