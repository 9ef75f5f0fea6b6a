/*
 * Runs the questionnaire checker over edited copies of the worked example and compares what it
 * prints, line by line, with the findings and notes each case expects. Each case's bytes are
 * written to cosm.opr in a fresh temporary folder and passed, with that path, to
 * CheckQuestionnaire. Each finding is formatted with FormatFinding and split at its newlines
 * before the comparison. A second suite checks that overlong texts are reported against their
 * places on the window without pinning font-dependent figures. A third feeds five hundred
 * identical tests and checks that each one is counted.
 */
#include "app/checker.h"

#include <gtest/gtest.h>

#include <regex>

#include "checker_fixture.h"

namespace {

// One parameter of the Checker suite: what describes the case and becomes its test name, and bytes
// is the whole file as written to disk.
struct CheckCase {
  const char* what;
  std::string bytes;
  Lines printed; // what --check prints for the file, findings and their notes
};

// Lets gtest name a failing case by its description rather than dump its bytes.
void PrintTo(const CheckCase& c, std::ostream* os) {
  *os << c.what;
}

// A second test after the example, with texts of its own unless an edit says otherwise.
Lines WithSecondTest(const std::function<void(Lines&)>& edit = {}) {
  // The second test is a copy of the example with its name (index 1), description (2) and both
  // question texts (4 and 13) replaced, so repeated-text findings appear only where an edit brings
  // an example text back.
  Lines second = Example();
  second[1] = "Evening habits";
  second[2] = "Two questions about the evening.";
  second[4] = "When do you go to bed?";
  second[13] = "What do you do before?";
  // The edit runs after the replacements, so it can restore an example text, as the
  // repeated-description case does with l[2].
  if (edit) edit(second);
  Lines both = Example();
  both.insert(both.end(), second.begin(), second.end());
  return both;
}

// Index 11 holds the first question's $env, so each insert puts an option before it; inserting at
// one place leaves them in reverse order, Option count first.
Lines WithOptions(int count) {
  return Edited([&](Lines& l) {
    for (int i = 3; i <= count; ++i)
      l.insert(l.begin() + 11, {"$var", "Option " + std::to_string(i), "1"});
  });
}

std::vector<CheckCase> Cases() {
  // Used to build the SUB case and to find byte offsets for the cases that cut or change text by
  // position; its bytes are identical to the start of each edited string those offsets are applied
  // to.
  const std::string example = WithEnds(Example());
  return {
      {"the worked example is clean", example, {}},
      {"a marker with a trailing blank",
       WithEnds(Edited([](Lines& l) { l[5] = "$var "; })),
       {"cosm.opr:6: error: \"$var \" is not a marker (trailing blank)"}},
      {"a marker in capitals, and what follows from it",
       WithEnds(Edited([](Lines& l) { l[20] = "$ENV"; })),
       {"cosm.opr:13: error: the question has no \"$env\" after its last score: its options run "
        "on past \"$otv\" on line 22",
        "cosm.opr:22: note: the options run on past this line",
        "cosm.opr:21: error: \"$ENV\" is not a marker (capital letters)"}},
      {"a score with a trailing blank",
       WithEnds(Edited([](Lines& l) { l[7] = "2 "; })),
       {"cosm.opr:8: error: score \"2 \" is not a valid number (trailing blank)"}},
      {"a threshold that is no number",
       WithEnds(Edited([](Lines& l) { l[23] = "three"; })),
       {"cosm.opr:24: error: threshold \"three\" is not a valid number"}},
      {"\"$env\" after a blank line",
       WithEnds(Edited([](Lines& l) { l.insert(l.begin() + 11, ""); })),
       {"cosm.opr:13: error: \"$env\" after a blank line is passed over: it must follow the "
        "last score line directly"}},
      {"no \"$env\" before the next question",
       WithEnds(Edited([](Lines& l) { l.erase(l.begin() + 11); })),
       {"cosm.opr:4: error: the question has no \"$env\" after its last score: its options run "
        "on past \"$vop-r\" on line 12",
        "cosm.opr:12: note: the options run on past this line"}},
      {"no \"$env\" before the file ends",
       WithEnds(Edited([](Lines& l) { l.resize(11); })),
       {"cosm.opr:4: error: the question has no \"$env\": the file ends first"}},
      {"no \"$otv\"",
       WithEnds(Edited([](Lines& l) { l.resize(21); })),
       {"cosm.opr:1: error: the test has no \"$otv\": the file ends first"}},
      {"no \"$otv\" before the next test",
       WithEnds(WithSecondTest([](Lines&) {
       })).erase(example.find("$otv"), example.size() - example.find("$otv")),
       {"cosm.opr:1: error: the test has no \"$otv\" before the next test: its run goes on into "
        "that test",
        "cosm.opr:22: note: the next test begins here"}},
      {"no \"$stop\"",
       WithEnds(Edited([](Lines& l) { l.resize(24); })),
       {"cosm.opr:22: error: the result section has no \"$stop\": the file ends first"}},
      {"no \"$end\"",
       WithEnds(Edited([](Lines& l) { l.pop_back(); })),
       {"cosm.opr:25: error: the result section has no \"$end\": the file ends first"}},
      {"ten options",
       WithEnds(WithOptions(10)),
       {"cosm.opr:33: error: a question holds at most 9 options: the run stops with an error "
        "here"}},
      {"eleven thresholds",
       WithEnds(Edited([](Lines& l) {
         for (int t = 10; t >= 2; --t)
           l.insert(l.begin() + 24, std::to_string(t));
       })),
       {"cosm.opr:33: error: a test has at most 10 thresholds: the run stops with an error "
        "here"}},
      {"a description that stands earlier in the file",
       WithEnds(WithSecondTest([](Lines& l) { l[2] = Example()[2]; })),
       {"cosm.opr:35: error: \"Two questions about how you start the da...\" also stands on "
        "line 3: the run goes on from there",
        "cosm.opr:3: note: the run goes on from here"}},
      {"a question text that stands earlier in the file",
       WithEnds(Edited([](Lines& l) { l[13] = l[4]; })),
       {"cosm.opr:14: error: \"How do you wake up?\" also stands on line 5: the run goes on "
        "from there",
        "cosm.opr:5: note: the run goes on from here"}},
      {"a test name that stands again later",
       WithEnds(Edited([](Lines& l) { l[6] = l[1]; })),
       {"cosm.opr:2: error: the name also stands on line 7: selecting the test shows the line "
        "after that as its description",
        "cosm.opr:7: note: the name stands here again"}},
      {"a text that is a marker: the description is missing",
       WithEnds(Edited([](Lines& l) { l.erase(l.begin() + 2); })),
       {"cosm.opr:3: error: \"$vop-c\" stands where the description should be"}},
      {"a missing result block",
       WithEnds(Edited([](Lines& l) { l.erase(l.begin() + 28, l.begin() + 31); })),
       {"cosm.opr:25: error: no block for result 2: a total that picks it shows nothing"}},
      {"a doubled result key",
       WithEnds(Edited([](Lines& l) {
         l.insert(l.end() - 1, {"2", "Late riser", "Sleep on."});
       })),
       {"cosm.opr:32: error: a second block for result 2: only the last one is shown",
        "cosm.opr:29: note: the first block for result 2"}},
      {"result keys out of order",
       WithEnds(
           Edited([](Lines& l) { std::rotate(l.begin() + 25, l.begin() + 28, l.begin() + 31); })),
       {"cosm.opr:29: warning: result 1 comes after result 2: keep the blocks in order"}},
      {"a result title equal to a result number",
       WithEnds(Edited([](Lines& l) { l[26] = "2"; })),
       {"cosm.opr:27: error: the result title \"2\" is read as the key of result 2: the two "
        "lines after it are shown for that result"}},
      {"a threshold that no total reaches",
       WithEnds(Edited([](Lines& l) { l[23] = "9"; })),
       {"cosm.opr:24: warning: threshold 9 is never reached (totals run from 0 to 5): result 2 "
        "is never shown"}},
      {"thresholds that leave a result unreachable",
       WithEnds(Edited([](Lines& l) { std::swap(l[22], l[23]); })),
       {"cosm.opr:23: warning: result 1 is never shown: every total that reaches threshold 1 "
        "also reaches threshold 2, which comes later"}},
      {"\"&\" in a text",
       WithEnds(Edited([](Lines& l) { l[15] = "Water & juice"; })),
       {"cosm.opr:16: warning: \"&\" in the option text is not shown: it underlines the letter "
        "after it (write \"&&\" for \"&\")"}},
      {"LF-only line ends",
       WithEnds(Example(), "\n"),
       {"cosm.opr:1: error: the lines end with LF alone: anketa reads the whole file as one line "
        "and lists no test",
        "cosm.opr:1: error: no test is listed: no line is exactly \"$nam\""}},
      {"one line end of LF alone",
       WithEnds(Example()).replace(example.find("?\r\n") + 1, 2, "\n"),
       {"cosm.opr:5: error: the line ends with LF alone: anketa reads it and the next line as "
        "one"}},
      {"text after Ctrl+Z",
       example + "\x1a$nam\r\nHidden\r\n",
       {"cosm.opr:33: error: Ctrl+Z ends the data here: the text after it is never read"}},
      {"UTF-8 instead of Windows-1251",
       WithEnds(Edited([](Lines& l) { l[2] = "\xD0\xA2\xD0\xB5\xD1\x81\xD1\x82"; })),
       {"cosm.opr:3: error: the file is UTF-8, but anketa reads Windows-1251: this line would "
        "show as \"\xD0\xA0\xD1\x9E\xD0\xA0\xC2\xB5\xD0\xA1\xD0\x83\xD0\xA1\xE2\x80\x9A\""}},
      {"no test at all", "", {"cosm.opr:1: error: no test is listed: no line is exactly \"$nam\""}},
  };
}

// Turns the findings into the lines --check prints, so that a finding with a note becomes two
// entries in order.
Lines Printed(const TCheckResult& result) {
  Lines printed;
  for (const TFinding& finding : result.Findings) {
    std::string text = FormatFinding("cosm.opr", finding);
    // Each pass takes the text up to a newline and erases it together with the newline. Text after
    // the last newline is dropped, so this relies on every formatted line ending in '\n', which
    // the LongTexts regex also requires.
    for (size_t end; (end = text.find('\n')) != std::string::npos; text.erase(0, end + 1))
      printed.push_back(text.substr(0, end));
  }
  return printed;
}

// TempFolder gives every case its own folder and removes it afterwards.
class Checker : public TempFolder, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(Checker, PrintsExactlyTheFindingsOfTheFile) {
  const CheckCase& c = GetParam();
  // The file is written first because the checker takes both the path and the bytes.
  const TCheckResult result = CheckQuestionnaire(Write("cosm.opr", c.bytes), c.bytes);
  EXPECT_EQ(Printed(result), c.printed);
}

// Test names keep only the letters and digits of the description, so "no \"$otv\"" becomes nootv.
// gtest fails the suite if two descriptions reduce to the same name.
INSTANTIATE_TEST_SUITE_P(Traps, Checker, ::testing::ValuesIn(Cases()), [](const auto& info) {
  std::string name;
  for (char c : std::string(info.param.what))
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  return name;
});

} // namespace

namespace {

// The room is measured with the window's fonts, so the figures depend on the fonts installed;
// what must hold is that the text needs more than its place has.
class LongTexts : public TempFolder {};

// The description is 2000 bytes of "word ", the option text its first 400, and the title 80 W's,
// each meant to exceed its place whatever the fonts.
TEST_F(LongTexts, AreMeasuredAgainstTheirPlacesOnTheWindow) {
  std::string words;
  for (int i = 0; i < 400; ++i)
    words += "word ";
  const std::string bytes = WithEnds(Edited([&](Lines& l) {
    l[2] = words;                 // the description, in the text panel
    l[6] = words.substr(0, 400);  // an option text, beside its box
    l[26] = std::string(80, 'W'); // a result title, in the heading
  }));
  const TCheckResult result = CheckQuestionnaire(Write("cosm.opr", bytes), bytes);
  // Every finding must be a too-long warning in exactly this form. Group 4 is the amount needed,
  // group 6 the room and group 5 the unit, so only needed > room is checked, never the figures.
  const std::regex tooLong(
      R"(cosm\.opr:(\d+): warning: the ([a-z ]+) is too long for ([a-z ]+): (\d+) (lines|pixels wide), room for (\d+)\n)");
  std::vector<std::string> seen;
  for (const TFinding& finding : result.Findings) {
    const std::string line = FormatFinding("cosm.opr", finding);
    std::smatch m;
    ASSERT_TRUE(std::regex_match(line, m, tooLong)) << line;
    EXPECT_GT(std::stoi(m[4]), std::stoi(m[6])) << line;
    // Keeping line, thing, place and unit in finding order pins that exactly these three are
    // reported, in file order.
    seen.push_back(m[1].str() + " " + m[2].str() + " / " + m[3].str() + " / " + m[5].str());
  }
  EXPECT_EQ(seen, (Lines{"3 description / the text panel / lines",
                         "7 option text / the box beside the option / lines",
                         "27 result title / the heading / pixels wide"}));
}

} // namespace

namespace {

using LargeFiles = TempFolder;

// One name for every test and every description: each name search and each press finds its
// text far away, and the findings repeat. How the cost grows is bench/questionnaire's to show.
TEST_F(LargeFiles, RepeatedNamesAndTextsAreCheckedWhole) {
  // Each copy is 15 lines with the same name, description and question, so every name search and
  // every repeated text produces findings.
  std::string bytes;
  const int tests = 500;
  for (int t = 0; t < tests; ++t)
    bytes += "$nam\r\nSame\r\nSame description\r\n$vop-c\r\nSame question\r\n$var\r\nyes\r\n1\r\n"
             "$var\r\nno\r\n0\r\n$env\r\n$otv\r\n$stop\r\n$end\r\n";
  const TCheckResult result = CheckQuestionnaire(Write("same.opr", bytes), bytes);
  EXPECT_EQ(result.Tests, tests);
  // Since all copies are equal, bytes.size() / tests is the length of one copy; that prefix alone
  // must count as one test.
  const TCheckResult small =
      CheckQuestionnaire(Write("one.opr", bytes.substr(0, bytes.size() / tests)),
                         bytes.substr(0, bytes.size() / tests));
  EXPECT_EQ(small.Tests, 1);
}

} // namespace
