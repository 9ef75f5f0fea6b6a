// ansiview's command line, run without a display: what it prints and the exit code for the
// usage, the version, bad arguments and files that cannot be read. None of it needs an X
// server, so none of it may reach one.
#include <gtest/gtest.h>

#include "ansiview/ansiview_fixture.h"

namespace ansiview_test {
namespace {

constexpr const char* kUsage =
    "usage: ansiview [--help] [--version] [--encoding NAME] [-f] [-N] FILE|-\n";

TEST(AnsiviewCommandLine, EachBadCallGetsItsReasonAUsageLineAndExitCode2) {
  ViewerRun run;
  const std::string file = run.Write("a.txt", "text\n");
  struct Case {
    std::vector<std::string> args;
    int exit_code;
    std::string output, errors; // the start of each
  } cases[] = {
      {{}, 2, "", std::string("ansiview: no file named\n") + kUsage},
      {{file, file}, 2, "", std::string("ansiview: one file at a time\n") + kUsage},
      {{"--colour", file}, 2, "", std::string("ansiview: unknown option --colour\n") + kUsage},
      {{"-x"}, 2, "", std::string("ansiview: unknown option -x\n") + kUsage},
      {{"--encoding", "ebcdic", file},
       2,
       "",
       std::string("ansiview: unknown encoding ebcdic\n") + kUsage},
      {{file, "--encoding"}, 2, "", std::string("ansiview: --encoding needs a name\n") + kUsage},
      {{"-f", "-"},
       2,
       "",
       std::string("ansiview: -f follows a file, not standard input\n") + kUsage},
      {{"missing.txt"}, 2, "", "ansiview: cannot read missing.txt: No such file or directory\n"},
      {{"/"}, 2, "", "ansiview: cannot read /: Is a directory\n"},
      {{"--", "-x"}, 2, "", "ansiview: cannot read -x: No such file or directory\n"},
      {{"--help"}, 0, std::string(kUsage) + "\nShows FILE", ""},
      {{"-h", "ignored"}, 0, kUsage, ""},
      {{"--version"}, 0, "ansiview " ANKETA_VERSION "\n", ""},
  };
  for (const Case& c : cases) {
    std::string call;
    for (const std::string& a : c.args)
      call += " " + a;
    SCOPED_TRACE("ansiview" + call);
    ASSERT_TRUE(run.Start(c.args, ""));
    EXPECT_EQ(run.WaitExit(10000), c.exit_code);
    EXPECT_EQ(run.Output().substr(0, c.output.size()), c.output);
    EXPECT_EQ(run.Errors(), c.errors);
  }
}

// A readable file gets as far as the display: without one, it says so and gives up.
TEST(AnsiviewCommandLine, AReadableFileWithoutADisplayEndsWithExitCode1) {
  ViewerRun run;
  ASSERT_TRUE(run.Start({run.Write("a.txt", "text\n")}, ""));
  EXPECT_EQ(run.WaitExit(10000), 1);
  EXPECT_EQ(run.Errors(), "ansiview: no X display: DISPLAY is not set\n");
}

} // namespace
} // namespace ansiview_test
