/*
 * Checks ParseCommandLine against four option specs, each giving a long name, an optional letter
 * and whether a value is required. Options come back in the order given, repeats kept, while plain
 * arguments are gathered wherever they stand. Has and Value answer for the last value given.
 * Unknown options, missing values and values given to switches throw ECommandLineError with a
 * fixed message.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Args = std::vector<std::string>;
using Options = std::vector<std::pair<std::string, std::string>>;

// Letter 0 means check has no short form; only output takes a value.
constexpr std::array<TOptionSpec, 4> kSpecs = {{
    {"check", 0, false},
    {"output", 'o', true},
    {"verbose", 'v', false},
    {"quiet", 'q', false},
}};

struct ParseCase {
  const char* what;
  Args args;
  Options options;
  Args arguments;
};

// Each case lists the options as name and value pairs in the order given; a switch has an empty
// value. Note that a value-taking option consumes the next argument even when it starts with
// dashes.
const ParseCase kParsed[] = {
    {"nothing", {}, {}, {}},
    {"a switch and an argument", {"--check", "a.opr"}, {{"check", ""}}, {"a.opr"}},
    {"arguments before and after options", {"a", "--check", "b"}, {{"check", ""}}, {"a", "b"}},
    {"a value after =", {"--output=x.opr"}, {{"output", "x.opr"}}, {}},
    {"a value as the next argument", {"--output", "x.opr"}, {{"output", "x.opr"}}, {}},
    {"a value that looks like an option", {"--output", "--check"}, {{"output", "--check"}}, {}},
    {"an empty value after =", {"--output="}, {{"output", ""}}, {}},
    {"a letter with its value next", {"-o", "x"}, {{"output", "x"}}, {}},
    {"a letter with its value attached", {"-ox"}, {{"output", "x"}}, {}},
    {"letters run together", {"-vq"}, {{"verbose", ""}, {"quiet", ""}}, {}},
    {"switches then a letter with its value",
     {"-vqox"},
     {{"verbose", ""}, {"quiet", ""}, {"output", "x"}},
     {}},
    {"a lone dash is an argument", {"-"}, {}, {"-"}},
    {"-- ends the options", {"--", "--check", "-v"}, {}, {"--check", "-v"}},
    {"an empty argument", {""}, {}, {""}},
    {"an option given twice", {"-o", "a", "-o", "b"}, {{"output", "a"}, {"output", "b"}}, {}},
};

TEST(CommandLine, SplitsOptionsFromArguments) {
  for (const ParseCase& c : kParsed) {
    SCOPED_TRACE(c.what);
    const TCommandLine line = ParseCommandLine(c.args, kSpecs);
    EXPECT_EQ(line.Options, c.options);
    EXPECT_EQ(line.Arguments, c.arguments);
  }
}

// Options keeps both output values, and Value answers with the later one; an option never given
// gives "" from Value.
TEST(CommandLine, AnswersForTheLastValueGiven) {
  const TCommandLine line = ParseCommandLine({"-o", "a", "--check", "--output=b"}, kSpecs);
  EXPECT_TRUE(line.Has("check"));
  EXPECT_FALSE(line.Has("verbose"));
  EXPECT_EQ(line.Value("output"), "b");
  EXPECT_EQ(line.Value("verbose"), "");
}

struct RefusedCase {
  Args args;
  const char* message;
};

// Messages name the option as written, without any "=value", and a bad letter is named alone even
// inside a run like -vx; a short form missing its value is reported by its long name.
const RefusedCase kRefused[] = {
    {{"--frob"}, "unknown option --frob"},
    {{"--frob=1"}, "unknown option --frob"},
    {{"-x"}, "unknown option -x"},
    {{"-vx"}, "unknown option -x"},
    {{"--chec"}, "unknown option --chec"}, // no guessing from a prefix
    {{"--output"}, "--output needs a value"},
    {{"-o"}, "--output needs a value"},
    {{"--check=yes"}, "--check takes no value"},
};

TEST(CommandLine, RefusesWhatItDoesNotKnow) {
  for (const RefusedCase& c : kRefused) {
    SCOPED_TRACE(c.args.front());
    // A case passes only by throwing; returning normally counts as a failure.
    try {
      ParseCommandLine(c.args, kSpecs);
      ADD_FAILURE() << "accepted";
    } catch (const ECommandLineError& e) {
      EXPECT_EQ(e.Message, c.message);
    }
  }
}

} // namespace
