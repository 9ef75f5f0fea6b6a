// Each failure is reported in the error box and ends the press there; what was done before
// it stays on screen and keeps working.
#include <gtest/gtest.h>

#include "main_window_fixture.h"

namespace {

using TestRunErrors = MainWindowTest;
using Strings = std::vector<std::string>;

const std::string kNext = "\xC4\xE0\xEB\xE5\xE5 >>"; // "Далее >>"

TEST_F(TestRunErrors, AnInvalidScoreLineKeepsTheOptionsBeforeItWorking) {
  WriteQuestionnaire(CrLf({"$nam", "T",    "D",    "$vop-r", "Q",     "$var", "one",  "1",
                           "$var", "two",  "2",    "$var",   "three", "3 ",   "$var", "four",
                           "4",    "$env", "$otv", "$stop",  "1",     "R",    "RT",   "$end"}));
  Start();
  SelectTest(0);
  PressAdvance();
  EXPECT_EQ(BoxTexts(), Strings{"'3 ' is not a valid integer value."});
  EXPECT_EQ(headless::MessageBoxes()[0].caption, "Test");
  EXPECT_EQ(headless::MessageBoxes()[0].type, static_cast<UINT>(MB_OK | MB_ICONERROR));
  EXPECT_EQ(Panel(), "Q");
  EXPECT_EQ(AdvanceCaption(), kNext);
  EXPECT_EQ(OptionTexts(), (Strings{"one", "two"}));
  EXPECT_EQ(AnswerControls(), 4); // the failing option's two controls went with it
  Tick(1);
  Tick(2);
  EXPECT_EQ(Form1->QuestionScore, 3);
  // Moving on still works: the options go, the result comes.
  PressAdvance();
  EXPECT_EQ(Heading(), "R");
  EXPECT_EQ(AnswerControls(), 0);
}

TEST_F(TestRunErrors, AnInvalidOrMissingThresholdShowsNoResultAndFailsAgainAtEachPress) {
  struct Case {
    std::vector<std::string> resultSection;
    std::string message;
  } cases[] = {
      {{"$otv", "1", "", "$stop", "1", "R", "RT", "$end"}, "'' is not a valid integer value."},
      {{"$otv", "1", "two", "$stop", "1", "R", "RT", "$end"},
       "'two' is not a valid integer value."},
      {{"$otv", "1"}, "'' is not a valid integer value."}, // no "$stop": empty lines follow
      {{"$otv", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "$stop", "1", "R", "RT",
        "$end"},
       "A test may have at most 10 thresholds."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Application->DestroyComponents();
    headless::Install();
    std::string file = CrLf({"$nam", "T", "D", "$vop-c", "Q", "$var", "a", "5", "$env"});
    for (const auto& line : c.resultSection)
      file += line + "\r\n";
    WriteQuestionnaire(file);
    Start();
    SelectTest(0);
    PressAdvance();
    Tick(1);
    PressAdvance();
    EXPECT_EQ(BoxTexts(), Strings{c.message});
    EXPECT_EQ(Heading(), "T");
    EXPECT_EQ(Panel(), "Q");
    EXPECT_EQ(AdvanceCaption(), kNext);
    EXPECT_EQ(Form1->TotalScore, 5);
    PressAdvance();
    EXPECT_EQ(BoxTexts(), (Strings{c.message, c.message}));
    EXPECT_EQ(Form1->TotalScore, 5);
  }
}

TEST_F(TestRunErrors, NoBlockForTheResultShowsNothingAndKeepsTheTotal) {
  WriteQuestionnaire(CrLf({"$nam", "T", "D", "$vop-c", "Q", "$var", "a", "5", "$env", "$otv", "0",
                           "3", "$stop", "1", "Low", "Low text", "$end"}));
  Start(/*sound=*/true);
  SelectTest(0);
  PressAdvance();
  Tick(1);
  sink_->Clear();
  for (int press = 0; press < 2; ++press) {
    PressAdvance();
    EXPECT_TRUE(headless::MessageBoxes().empty());
    EXPECT_EQ(Heading(), "T");
    EXPECT_EQ(Panel(), "Q");
    EXPECT_EQ(AdvanceCaption(), kNext);
    EXPECT_EQ(Form1->TotalScore, 5);
    EXPECT_TRUE(CuesOpened().empty());
  }
}

TEST_F(TestRunErrors, AQuestionCueThatCannotOpenLeavesTheQuestionUnread) {
  WriteQuestionnaire(kMorningHabits);
  Start(/*sound=*/true);
  SelectTest(0);
  PressAdvance();
  Tick(1);
  fs::remove(fs::path(media_) / "RECYCLE.WAV");
  PressAdvance();
  ASSERT_EQ(headless::MessageBoxes().size(), 1u);
  EXPECT_EQ(BoxTexts()[0], AsReported(vcl::MCIErrorText(MCIERR_FILE_NOT_FOUND)));
  EXPECT_EQ(Form1->TotalScore, 2);
  EXPECT_EQ(Form1->OptionCount, 0); // the previous options are gone...
  EXPECT_EQ(AnswerControls(), 0);
  EXPECT_EQ(Panel(), "How do you wake up?"); // ...and the panel still shows their question
  // The next press meets the same marker and tries again; without sound it goes on.
  PressAdvance();
  EXPECT_EQ(headless::MessageBoxes().size(), 2u);
  Form1->SoundOnBox->SetChecked(false);
  PressAdvance();
  EXPECT_EQ(headless::MessageBoxes().size(), 2u);
  EXPECT_EQ(Panel(), "What do you have in the morning?");
  EXPECT_EQ(Form1->OptionCount, 2);
}

TEST_F(TestRunErrors, AResultCueThatCannotOpenIsReportedAfterTheResultIsShown) {
  WriteQuestionnaire(CrLf({"$nam", "T", "D", "$otv", "$stop", "1", "First", "First text", "1",
                           "Second", "Second text", "$end"}));
  Start(/*sound=*/true);
  fs::remove(fs::path(media_) / "NOTIFY.WAV");
  SelectTest(0);
  PressAdvance();
  EXPECT_EQ(BoxTexts(), Strings{AsReported(vcl::MCIErrorText(MCIERR_FILE_NOT_FOUND))});
  // The scan stopped at the first block: the second one is never applied.
  EXPECT_EQ(Heading(), "First");
  EXPECT_EQ(Panel(), "First text");
  EXPECT_EQ(AdvanceCaption(), "&OK");
  EXPECT_EQ(Form1->TotalScore, 0);
}

TEST_F(TestRunErrors, TooManyOptionsKeepsTheFirstNine) {
  std::vector<std::string> lines = {"$nam", "T", "D", "$vop-c", "Q"};
  for (int k = 1; k <= 10; ++k)
    lines.insert(lines.end(), {"$var", "option " + std::to_string(k), std::to_string(k)});
  std::string file;
  for (const auto& l : lines)
    file += l + "\r\n";
  WriteQuestionnaire(file + CrLf({"$env", "$otv", "$stop", "1", "R", "RT", "$end"}));
  Start();
  SelectTest(0);
  PressAdvance();
  EXPECT_EQ(BoxTexts(), Strings{"A question may have at most 9 options."});
  ASSERT_EQ(Form1->OptionCount, 9);
  EXPECT_EQ(AnswerControls(), 18);
  EXPECT_EQ(Form1->Options[8].Box->Top(), 24 + 8 * 60);
  Tick(9);
  EXPECT_EQ(Form1->QuestionScore, 9);
}

TEST_F(TestRunErrors, EndOfDataInsideTheOptionsOrTheResultBlocks) {
  struct Case {
    std::vector<std::string> lines;
    int optionsLeft;
    std::string message;
  } cases[] = {
      // The file ends after a score: no "$env".
      {{"$nam", "T", "D", "$vop-c", "Q", "$var", "a", "1"},
       1,
       "Unexpected end of the questionnaire file: \"$env\" expected."},
      // The file ends before the score line of the second option.
      {{"$nam", "T", "D", "$vop-c", "Q", "$var", "a", "1", "$var", "b"},
       1,
       "Unexpected end of the questionnaire file: \"$env\" expected."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.size());
    Application->DestroyComponents();
    headless::Install();
    std::string file;
    for (const auto& l : c.lines)
      file += l + "\r\n";
    WriteQuestionnaire(file);
    Start();
    SelectTest(0);
    PressAdvance();
    EXPECT_EQ(BoxTexts(), Strings{c.message});
    EXPECT_EQ(Form1->OptionCount, c.optionsLeft);
    EXPECT_EQ(AnswerControls(), 2 * c.optionsLeft);
  }

  // No "$end" after the result blocks: the blocks met so far are shown, then the report.
  Application->DestroyComponents();
  headless::Install();
  WriteQuestionnaire(CrLf({"$nam", "T", "D", "$otv", "$stop", "1", "R", "RT"}));
  Start();
  SelectTest(0);
  PressAdvance();
  EXPECT_EQ(BoxTexts(), Strings{"Unexpected end of the questionnaire file: \"$end\" expected."});
  EXPECT_EQ(Heading(), "R");
  EXPECT_EQ(AdvanceCaption(), "&OK");
}

} // namespace
