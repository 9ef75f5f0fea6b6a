/*
 * Checks the line-reading steps of the questionnaire format against small files the fixture
 * writes: test names, descriptions, the place of the shown text, options, thresholds and result
 * blocks. The ReadingRules helpers chain these steps as a test run does, and every step shares the
 * fixture's open file and CurrentLine, so each one starts from the line the previous step left
 * current. Most checks are case tables run under SCOPED_TRACE, and failures are compared by their
 * Exception message through ErrorOf.
 */
#include "app/reading_rules.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "questionnaire_fixture.h"

namespace {

using Names = std::vector<std::string>;
using Options = std::vector<std::pair<std::string, int>>;
using Blocks = std::vector<std::pair<std::string, std::string>>;

class ReadingRules : public QuestionnaireTest {
protected:
  // Rule 4 step by step, as the test run calls it; the question text line is current.
  Options ReadOptions() {
    Options options;
    // NextOption gets the number of options read so far, which lets it raise the nine-option
    // limit; the loop ends when it returns false, leaving "$env" current.
    while (NextOption(file_, CurrentLine, static_cast<int>(options.size()))) {
      std::string text = ReadOptionText(file_, CurrentLine);
      int score = ReadScore(file_, CurrentLine);
      options.emplace_back(text, score);
      // The line after the score becomes current, so the next NextOption call judges that line.
      ReadLineAfterScore(file_, CurrentLine);
    }
    return options;
  }
  // The options of the question whose text line is the first equal to `question`.
  Options OptionsOf(const std::string& question) {
    // Rewinding makes the search independent of where earlier steps left the file.
    file_.Rewind();
    while (ReadNextLine(file_, CurrentLine) != question) {
      // Eof is checked only after a line fails to match, so a question on the last line is still
      // found; a missing question throws logic_error so that it cannot pass for a reading error.
      if (file_.Eof()) throw std::logic_error("fixture lacks the question");
    }
    return ReadOptions();
  }
  Blocks ResultBlocks(int number) {
    Blocks blocks;
    // The callback runs once for each block applied, in file order.
    ReadResultBlocks(file_, CurrentLine, number,
                     [&](const std::string& title, const std::string& text) {
                       blocks.emplace_back(title, text);
                     });
    return blocks;
  }
  Names Descriptions(const std::string& name) {
    Names found;
    int n = ReadDescription(file_, CurrentLine, name,
                            [&](const std::string& d) { found.push_back(d); });
    // The count ReadDescription returns must equal the number of callbacks.
    EXPECT_EQ(n, static_cast<int>(found.size()));
    return found;
  }
};

TEST_F(ReadingRules, WorkedExampleReadsAsItsTableSays) {
  OpenWith(kMorningHabits);
  EXPECT_EQ(ReadTestNames(file_, CurrentLine), Names{"Morning habits"});
  EXPECT_EQ(Descriptions("Morning habits"), Names{"Two questions about how you start the day."});

  // FindPlace is given the text on screen and returns the kind of the next section marker, which
  // it leaves current.
  EXPECT_EQ(FindPlace(file_, CurrentLine, "Two questions about how you start the day."),
            TNextSection::SingleChoice);
  EXPECT_EQ(CurrentLine, "$vop-c");
  EXPECT_EQ(ReadNextLine(file_, CurrentLine), "How do you wake up?");
  EXPECT_EQ(ReadOptions(), (Options{{"At the first alarm", 2}, {"After several alarms", 0}}));
  EXPECT_EQ(CurrentLine, "$env");

  EXPECT_EQ(FindPlace(file_, CurrentLine, "How do you wake up?"), TNextSection::MultipleChoice);
  EXPECT_EQ(ReadNextLine(file_, CurrentLine), "What do you have in the morning?");
  EXPECT_EQ(ReadOptions(), (Options{{"A glass of water", 1}, {"A full breakfast", 2}}));

  EXPECT_EQ(FindPlace(file_, CurrentLine, "What do you have in the morning?"),
            TNextSection::Results);
  EXPECT_EQ(ReadThresholds(file_, CurrentLine), (std::vector<int>{0, 3}));
  // Reading thresholds stops on "$stop" and leaves it current, where the block scan starts.
  EXPECT_EQ(CurrentLine, "$stop");
  EXPECT_EQ(ResultBlocks(2), (Blocks{{"Early bird", "You meet the day ready."}}));
  EXPECT_EQ(CurrentLine, "$end");

  // The block scan leaves "$end" current, so reaching the blocks again needs FindPlace and
  // ReadThresholds first.
  FindPlace(file_, CurrentLine, "What do you have in the morning?");
  ReadThresholds(file_, CurrentLine);
  EXPECT_EQ(ResultBlocks(1), (Blocks{{"Slow starter", "Give your mornings more time."}}));
}

TEST_F(ReadingRules, TestListKeepsOnlyExactMarkersInFileOrder) {
  struct Case {
    const char* what;
    std::string bytes;
    Names names;
  };
  // Lines end only at CR LF and a Ctrl+Z byte ends the data; a marker on the last line is followed
  // by an empty line read past the end.
  const Case cases[] = {
      {"LF-only file is one line", "$nam\nA\nD\n", {}},
      {"test after Ctrl+Z is unseen",
       CrLf({"$nam", "A", "D"}) + "\x1a" + CrLf({"$nam", "B"}),
       {"A"}},
      {"trailing blank or capitals are no marker",
       CrLf({"$nam ", "A", "$NAM", "B", " $nam", "C"}),
       {}},
      {"duplicate names are both listed", CrLf({"$nam", "A", "x", "$nam", "A", "y"}), {"A", "A"}},
      {"a name line is not itself compared",
       CrLf({"$nam", "$nam", "D", "$nam", "B"}),
       {"$nam", "B"}},
      {"last line without line end", "junk\r\n$nam\r\nLast", {"Last"}},
      {"marker at the very end names an empty test", CrLf({"$nam"}), {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // OpenWith reopens the file on each case's bytes.
    EXPECT_EQ(ReadTestNames(OpenWith(c.bytes), CurrentLine), c.names);
  }
}

TEST_F(ReadingRules, DescriptionFollowsEveryLineEqualToTheName) {
  OpenWith(CrLf({"$nam", "Twin", "First twin", "$vop-c", "Twin", "Question line", "$nam", "Twin",
                 "Second twin", "$nam", "Other", "Twin"}));
  // Any equal line counts, a question text included; the caller keeps the last. The last
  // line of the file matches too, and its description is the empty line past the end.
  EXPECT_EQ(Descriptions("Twin"), (Names{"First twin", "Question line", "Second twin", ""}));
  // The line after a match is the description and is not compared itself.
  EXPECT_EQ(Descriptions("Other"), Names{"Twin"});
  // Matching is case-sensitive.
  EXPECT_EQ(Descriptions("twin"), Names{});
}

TEST_F(ReadingRules, FindPlaceStopsAtTheFirstEqualLine) {
  // "$vop-c " with its trailing blank and "$VOP-R" are not markers, so the first marker after A's
  // "Same text" is "$vop-r".
  OpenWith(CrLf({"$nam", "A",    "Same text", "$vop-c ", "$VOP-R",        "$vop-r", "Question of A",
                 "$var", "a",    "1",         "$env",    "$otv",          "$stop",  "$end",
                 "$nam", "B",    "Same text", "$vop-c",  "Question of B", "$var",   "b",
                 "1",    "$env", "$otv",      "$stop",   "$end"}));
  // Starting B runs A's question; lookalike markers are passed over.
  EXPECT_EQ(FindPlace(file_, CurrentLine, "Same text"), TNextSection::MultipleChoice);
  EXPECT_EQ(ReadNextLine(file_, CurrentLine), "Question of A");
  // The place may itself be the marker.
  EXPECT_EQ(FindPlace(file_, CurrentLine, "$vop-c"), TNextSection::SingleChoice);
  EXPECT_EQ(ReadNextLine(file_, CurrentLine), "Question of B");
  // The option and score lines between the question and "$otv" are passed over on the way to the
  // marker.
  EXPECT_EQ(FindPlace(file_, CurrentLine, "Question of B"), TNextSection::Results);
}

TEST_F(ReadingRules, BlankLineBeforeEnvTakesTheNextQuestionsOptionsToo) {
  OpenWith(CrLf({"$vop-c", "Q1", "free", "$var", "a", "1", "", "$env", "$vop-c", "Q2", "$var", "b",
                 "2", "$var", "c", "3", "$env", "$otv"}));
  // After the blank line the following "$env" does not end the options, so reading runs on through
  // Q2 to its own "$env"; the "free" line before the first "$var" is skipped.
  EXPECT_EQ(OptionsOf("Q1"), (Options{{"a", 1}, {"b", 2}, {"c", 3}}));
  EXPECT_EQ(CurrentLine, "$env");
}

TEST_F(ReadingRules, OptionLimitAndBadScores) {
  std::vector<std::string> lines = {"Q"};
  for (int i = 1; i <= 10; ++i)
    lines.insert(lines.end(), {"$var", "o", std::to_string(i)});
  std::string nine, ten;
  // The question line and nine triples (1 + 9 * 3 = 28 lines) go into `nine`, and the tenth triple
  // into `ten`.
  for (size_t i = 0; i < lines.size(); ++i) {
    (i < 1 + 9 * 3 ? nine : ten) += lines[i] + "\r\n";
  }
  OpenWith(nine + "$env\r\n");
  EXPECT_EQ(OptionsOf("Q").size(), 9u);

  OpenWith(nine + ten + "$env\r\n");
  EXPECT_EQ(ErrorOf([&] { OptionsOf("Q"); }), "A question may have at most 9 options");

  // An empty line, a trailing blank, a word and 2147483648, one past the largest int, are each
  // rejected with the line quoted.
  for (const std::string score : {"", "1 ", "one", "2147483648"}) {
    OpenWith(CrLf({"$vop-r", "Q", "$var", "o", score, "$env"}));
    EXPECT_EQ(ErrorOf([&] { OptionsOf("Q"); }), "'" + score + "' is not a valid integer value");
  }
}

TEST_F(ReadingRules, ThresholdsConvertEachLineUpToStop) {
  struct Case {
    std::string lines;
    std::vector<int> thresholds;
    std::string error;
  };
  const std::string ten = CrLf({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
  // "$FFFFFFFF" is hexadecimal and wraps to -1; ten values followed by the empty line past the end
  // fail on conversion, while an eleventh number raises the limit error instead.
  const Case cases[] = {
      {CrLf({"$stop"}), {}, ""},
      {CrLf({"10", "5", "-3", "$FFFFFFFF", "$stop"}), {10, 5, -3, -1}, ""},
      {ten + CrLf({"$stop"}), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, ""},
      {ten + CrLf({"11", "$stop"}), {}, "A test may have at most 10 thresholds"},
      {CrLf({"1", "", "$stop"}), {}, "'' is not a valid integer value"},
      {CrLf({"1", "2 ", "$stop"}), {}, "'2 ' is not a valid integer value"},
      {CrLf({"1", "$STOP"}), {}, "'$STOP' is not a valid integer value"},
      {CrLf({"1", "2"}), {}, "'' is not a valid integer value"}, // no "$stop" before the end
      {ten, {}, "'' is not a valid integer value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    // FindPlace on "Q" leaves "$otv" current, as a run does before the thresholds.
    OpenWith(CrLf({"Q", "$otv"}) + c.lines);
    FindPlace(file_, CurrentLine, "Q");
    if (c.error.empty()) {
      EXPECT_EQ(ReadThresholds(file_, CurrentLine), c.thresholds);
      EXPECT_EQ(CurrentLine, "$stop");
    } else {
      EXPECT_EQ(ErrorOf([&] { ReadThresholds(file_, CurrentLine); }), c.error);
    }
  }
}

TEST_F(ReadingRules, EveryLineEqualToTheResultNumberIsAKey) {
  OpenWith(CrLf({"Q", "$otv", "$stop", "1", "One", "Text one", "2", "1", "Title two", "2",
                 "Second two", "Text 2", "$end", "1", "After end", "x"}));
  // Tracing number 1: key "1" applies "One"/"Text one", "2" is passed over, the title line "1"
  // applies "Title two"/"2", and scanning stops at "$end", so the "1" after it is never read.
  const struct {
    int number;
    Blocks blocks;
  } cases[] = {
      // Block 2's title "1" is a key: its next two lines apply as title and text.
      {1, {{"One", "Text one"}, {"Title two", "2"}}},
      // The text line "2" of the block above is consumed, not compared.
      {2, {{"1", "Title two"}, {"Second two", "Text 2"}}},
      {3, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    FindPlace(file_, CurrentLine, "Q");
    ReadThresholds(file_, CurrentLine);
    EXPECT_EQ(ResultBlocks(c.number), c.blocks);
    EXPECT_EQ(CurrentLine, "$end");
  }
}

TEST_F(ReadingRules, ApplyingThatFailsEndsTheResultScan) {
  OpenWith(CrLf({"$stop", "1", "A", "a", "1", "B", "b", "$end"}));
  // Makes "$stop" current, as ReadThresholds would leave it.
  ReadNextLine(file_, CurrentLine);
  Names applied;
  EXPECT_EQ(ErrorOf([&] {
              ReadResultBlocks(file_, CurrentLine, 1,
                               [&](const std::string& title, const std::string&) {
                                 applied.push_back(title);
                                 throw Exception("no sound");
                               });
            }),
            "no sound");
  // The Exception thrown by the callback leaves ReadResultBlocks at once, so the second block
  // keyed "1" is never applied.
  EXPECT_EQ(applied, Names{"A"});
}

// Each step that still needs a line stops at the end of the data with an error.
TEST_F(ReadingRules, EndOfDataEndsEveryStepInAnError) {
  // The expected texts carry no trailing full stop.
  const std::string env = "Unexpected end of the questionnaire file: \"$env\" expected";
  const std::string end = "Unexpected end of the questionnaire file: \"$end\" expected";
  const std::string marker =
      "Unexpected end of the questionnaire file: \"$vop-c\", \"$vop-r\" or \"$otv\" expected";
  const std::string gone = "The text on the screen was not found again in the questionnaire file";
  struct Case {
    const char* what;
    std::string bytes;
    std::function<void()> step;
    std::string error;
  };
  // FindPlace does not match the empty line past the end, so an empty shown text in a file with no
  // empty lines is not found; "$env " with a trailing blank is not an end marker, so reading runs
  // off the data.
  const Case cases[] = {
      {"shown text absent", CrLf({"$nam", "A", "D", "$otv"}),
       [&] { FindPlace(file_, CurrentLine, "Gone"); }, gone},
      {"empty shown text in a file without empty lines", CrLf({"A"}),
       [&] { FindPlace(file_, CurrentLine, ""); }, gone},
      {"empty file", "", [&] { FindPlace(file_, CurrentLine, "D"); }, gone},
      {"no marker after the place", CrLf({"$otv", "D", "$vop-c ", "$OTV"}),
       [&] { FindPlace(file_, CurrentLine, "D"); }, marker},
      {"no option at all", CrLf({"Q", "$env "}), [&] { OptionsOf("Q"); }, env},
      {"question text is the last line", CrLf({"$vop-c"}) + "Q", [&] { OptionsOf("Q"); }, env},
      {"option text missing", CrLf({"Q", "$var"}), [&] { OptionsOf("Q"); }, env},
      {"score missing", CrLf({"Q", "$var", "a"}), [&] { OptionsOf("Q"); }, env},
      {"nothing after the score", CrLf({"Q", "$var", "a", "1"}), [&] { OptionsOf("Q"); }, env},
      {"blank line then end", CrLf({"Q", "$var", "a", "1", ""}), [&] { OptionsOf("Q"); }, env},
      {"env hidden after Ctrl+Z", CrLf({"Q", "$var", "a", "1"}) + "\x1a$env\r\n",
       [&] { OptionsOf("Q"); }, env},
      {"no $end", CrLf({"$stop", "2", "T", "X"}),
       [&] {
         // Makes "$stop" current before the block scan.
         ReadNextLine(file_, CurrentLine);
         ResultBlocks(1);
       },
       end},
      {"key is the last line", CrLf({"$stop", "1"}),
       [&] {
         ReadNextLine(file_, CurrentLine);
         ResultBlocks(1);
       },
       end},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenWith(c.bytes);
    // Each case reopens the file on its own bytes, so no position carries over from the previous
    // case.
    EXPECT_EQ(ErrorOf(c.step), c.error);
  }
}

} // namespace
