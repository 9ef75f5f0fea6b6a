#include <gtest/gtest.h>

#include <algorithm>

#include "main_window_fixture.h"

namespace {

using TestRun = MainWindowTest;
using Strings = std::vector<std::string>;

const std::string kStartAgain = "&\xD1\xF2\xE0\xF0\xF2"; // "&Старт"
const std::string kNext = "\xC4\xE0\xEB\xE5\xE5 >>";     // "Далее >>"

TEST_F(TestRun, WorkedExampleStepByStep) {
  WriteQuestionnaire(kMorningHabits);
  Start(/*sound=*/true);
  ASSERT_EQ(Form1->ListBox1->Items()->Count(), 1);
  EXPECT_EQ(AdvanceCaption(), "&Start");
  EXPECT_FALSE(Form1->StaticText1->Visible());

  // 1. The selection shows the heading and the description; no cue yet.
  SelectTest(0);
  EXPECT_EQ(Heading(), "Morning habits");
  EXPECT_TRUE(Form1->StaticText1->Visible());
  EXPECT_EQ(Panel(), "Two questions about how you start the day.");
  EXPECT_TRUE(CuesOpened().empty());

  // 2. "&Start": the list goes, the first question comes with two radio buttons.
  PressAdvance();
  EXPECT_EQ(Form1->TotalScore, 0);
  EXPECT_FALSE(Form1->ListBox1->Visible());
  EXPECT_EQ(AdvanceCaption(), kNext);
  EXPECT_EQ(Panel(), "How do you wake up?");
  EXPECT_EQ(CuesOpened(), Strings{Cue("RECYCLE.WAV")});
  ASSERT_EQ(Form1->OptionCount, 2);
  EXPECT_EQ(Form1->OptionKind, okRadio);
  EXPECT_EQ(OptionTexts(), (Strings{"At the first alarm", "After several alarms"}));
  for (int k = 0; k < 2; ++k) {
    TButtonControl* box = Form1->Options[k].Box;
    TStaticText* text = Form1->Options[k].Text;
    EXPECT_TRUE(dynamic_cast<TRadioButton*>(box));
    EXPECT_EQ(box->BoundsRect(), TRect(296, 24 + 60 * k, 313, 41 + 60 * k));
    EXPECT_EQ(text->BoundsRect(), TRect(320, 24 + 60 * k, 640, 84 + 60 * k));
    EXPECT_EQ(text->Color(), clInfoBk);
    EXPECT_FALSE(box->Checked());
    EXPECT_EQ(box->Parent(), Form1);
    EXPECT_EQ(box->Owner(), Form1);
  }
  EXPECT_EQ(Form1->Options[0].Box->Tag(), 2);
  EXPECT_EQ(Form1->Options[1].Box->Tag(), 0);

  // 3. Ticking the first radio button.
  Tick(1);
  EXPECT_EQ(Form1->QuestionScore, 2);

  // 4. "Далее >>": the total takes the score; two check boxes replace the radio buttons.
  PressAdvance();
  EXPECT_EQ(Form1->TotalScore, 2);
  EXPECT_EQ(Form1->QuestionScore, 0);
  EXPECT_EQ(Panel(), "What do you have in the morning?");
  EXPECT_EQ(CuesOpened(), (Strings{Cue("RECYCLE.WAV"), Cue("RECYCLE.WAV")}));
  ASSERT_EQ(Form1->OptionCount, 2);
  EXPECT_EQ(Form1->OptionKind, okCheck);
  EXPECT_TRUE(dynamic_cast<TCheckBox*>(Form1->Options[0].Box));
  EXPECT_EQ(AnswerControls(), 4); // the radio buttons and their texts are gone

  // 5. Ticking both.
  Tick(1);
  Tick(2);
  EXPECT_EQ(Form1->QuestionScore, 3);

  // 6. The total of 5 reaches both thresholds: result 2.
  PressAdvance();
  EXPECT_EQ(Heading(), "Early bird");
  EXPECT_EQ(Panel(), "You meet the day ready.");
  EXPECT_EQ(AdvanceCaption(), "&OK");
  EXPECT_EQ(Form1->TotalScore, 0);
  EXPECT_EQ(Form1->OptionKind, okNone);
  EXPECT_EQ(Form1->OptionCount, 0);
  EXPECT_EQ(AnswerControls(), 0);
  EXPECT_FALSE(Form1->ListBox1->Visible());
  EXPECT_EQ(CuesOpened(), (Strings{Cue("RECYCLE.WAV"), Cue("RECYCLE.WAV"), Cue("NOTIFY.WAV")}));

  // 7. "&OK" brings the list back, with the button now in the program's own language.
  PressAdvance();
  EXPECT_TRUE(Form1->ListBox1->Visible());
  EXPECT_FALSE(Form1->StaticText1->Visible());
  EXPECT_EQ(Heading(), "");
  EXPECT_EQ(Panel(), "");
  EXPECT_EQ(AdvanceCaption(), kStartAgain);
  EXPECT_EQ(Form1->ListBox1->ItemIndex(), 0); // the list keeps its selection
  EXPECT_TRUE(headless::MessageBoxes().empty());

  // The button does nothing until a test is selected again; a key in the list selects.
  PressAdvance();
  EXPECT_EQ(AdvanceCaption(), kStartAgain);
  Form1->ListBox1->SetFocus();
  headless::PressKey(VK_DOWN);
  Pump();
  EXPECT_EQ(Panel(), "Two questions about how you start the day.");
}

// One single-choice question whose only option scores `total`, then the result section.
std::string ResultTest(int total, const Strings& thresholds, const Strings& blocks) {
  std::string file = CrLf(
      {"$nam", "T", "D", "$vop-c", "Q", "$var", "Only", std::to_string(total), "$env", "$otv"});
  for (const auto& t : thresholds)
    file += t + "\r\n";
  file += "$stop\r\n";
  for (const auto& b : blocks)
    file += b + "\r\n";
  return file + "$end\r\n";
}

TEST_F(TestRun, TheLastThresholdReachedInFileOrderPicksTheResult) {
  const Strings blocks = {"1",      "Result 1", "Text 1",   "2",     "Result 2",
                          "Text 2", "3",        "Result 3", "Text 3"};
  struct Case {
    int total;
    Strings thresholds;
    std::string heading;
  } cases[] = {
      {12, {"10", "5"}, "Result 2"},         // not the highest one
      {5, {"5", "5"}, "Result 2"},           // equal thresholds: the later one
      {1, {"3", "7"}, "Result 1"},           // below every threshold
      {-4, {"0", "3"}, "Result 1"},          // negative totals reach nothing
      {0, {}, "Result 1"},                   // no thresholds at all
      {-3, {"-10", "$FFFFFFFD"}, "Result 2"} // signed comparison, hexadecimal thresholds
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    Application->DestroyComponents();
    headless::Install();
    WriteQuestionnaire(ResultTest(c.total, c.thresholds, blocks));
    Start();
    SelectTest(0);
    PressAdvance();
    Tick(1);
    PressAdvance();
    EXPECT_EQ(Heading(), c.heading);
    EXPECT_TRUE(headless::MessageBoxes().empty());
  }
}

TEST_F(TestRun, TwoBlocksWithOneKeyTheSecondStaysAndTheCuePlaysTwice) {
  WriteQuestionnaire(ResultTest(
      4, {"0", "3"},
      {"2", "First", "First text", "1", "Other", "Other text", "2", "Second", "Second text"}));
  Start(/*sound=*/true);
  SelectTest(0);
  PressAdvance();
  Tick(1);
  sink_->Clear();
  PressAdvance();
  EXPECT_EQ(Heading(), "Second");
  EXPECT_EQ(Panel(), "Second text");
  EXPECT_EQ(CuesOpened(), (Strings{Cue("NOTIFY.WAV"), Cue("NOTIFY.WAV")}));
  // The second open closes the first cue: it is cut off.
  std::vector<win32::AudioEvent::Kind> kinds;
  for (const auto& e : sink_->Events())
    kinds.push_back(e.kind);
  auto first = std::find(kinds.begin(), kinds.end(), win32::AudioEvent::Kind::kOpen);
  auto second = std::find(first + 1, kinds.end(), win32::AudioEvent::Kind::kOpen);
  ASSERT_NE(second, kinds.end());
  bool closedBetween = std::find(first, second, win32::AudioEvent::Kind::kClose) != second;
  EXPECT_TRUE(closedBetween);
}

TEST_F(TestRun, ATestWithoutQuestionsShowsItsResultAtTheFirstPress) {
  WriteQuestionnaire(CrLf({"$nam", "Empty", "Nothing to ask", "$otv", "1", "$stop", "1", "Low",
                           "Below one", "2", "High", "One or more", "$end"}));
  Start(/*sound=*/true);
  SelectTest(0);
  PressAdvance();
  EXPECT_EQ(Heading(), "Low");
  EXPECT_EQ(Panel(), "Below one");
  EXPECT_EQ(AdvanceCaption(), "&OK");
  EXPECT_EQ(CuesOpened(), Strings{Cue("NOTIFY.WAV")}); // no question cue
}

// The total before the unanswered last question is 280100, and only that total picks result 2:
// any other, below or above, picks 1 or 3.
const std::string kScoring = CrLf({"$nam",
                                   "Scoring",
                                   "Radio then check",
                                   "$vop-c",
                                   "Pick one",
                                   "$var",
                                   "a",
                                   "1",
                                   "$var",
                                   "b",
                                   "10",
                                   "$var",
                                   "c",
                                   "100",
                                   "$env",
                                   "$vop-r",
                                   "Pick any",
                                   "$var",
                                   "x",
                                   "1000",
                                   "$var",
                                   "y",
                                   "-20000",
                                   "$var",
                                   "z",
                                   "300000",
                                   "$env",
                                   "$vop-c",
                                   "Skip me",
                                   "$var",
                                   "s",
                                   "7",
                                   "$env",
                                   "$otv",
                                   "0",
                                   "280100",
                                   "280101",
                                   "$stop",
                                   "1",
                                   "Below",
                                   "Less than 280100",
                                   "2",
                                   "Exact",
                                   "Exactly 280100",
                                   "3",
                                   "Above",
                                   "More than 280100",
                                   "$end"});

TEST_F(TestRun, RadioAndCheckScoring) {
  WriteQuestionnaire(kScoring);
  Start();
  SelectTest(0);
  PressAdvance();
  // Radio: the score of the one ticked, whatever was ticked before.
  Tick(2);
  EXPECT_EQ(Form1->QuestionScore, 10);
  Tick(3);
  EXPECT_EQ(Form1->QuestionScore, 100);
  EXPECT_FALSE(Form1->Options[1].Box->Checked());
  Tick(3); // already ticked: nothing changes
  EXPECT_EQ(Form1->QuestionScore, 100);
  // A click on an option's text does not tick its box.
  ClickCentre(Form1->Options[0].Text);
  EXPECT_FALSE(Form1->Options[0].Box->Checked());
  EXPECT_EQ(Form1->QuestionScore, 100);

  PressAdvance();
  EXPECT_EQ(Form1->TotalScore, 100);
  // Check: the sum over the ticked boxes, recomputed at each change.
  Tick(1);
  Tick(3);
  EXPECT_EQ(Form1->QuestionScore, 301000);
  Tick(1);
  EXPECT_EQ(Form1->QuestionScore, 300000);
  Tick(2);
  EXPECT_EQ(Form1->QuestionScore, 280000);

  PressAdvance();
  EXPECT_EQ(Form1->TotalScore, 280100);
  // Unanswered: scores 0, so the total stays 280100 and picks the one result it alone reaches.
  EXPECT_EQ(Panel(), "Skip me");
  PressAdvance();
  EXPECT_EQ(Heading(), "Exact");
  EXPECT_TRUE(headless::MessageBoxes().empty());
}

TEST_F(TestRun, WithoutAQuestionnaireTheListIsEmptyAndNothingIsReported) {
  Start();
  EXPECT_EQ(Form1->ListBox1->Items()->Count(), 0);
  SelectTest(0);
  PressAdvance();
  EXPECT_FALSE(Form1->StaticText1->Visible());
  EXPECT_EQ(AdvanceCaption(), "&Start");
  EXPECT_TRUE(headless::MessageBoxes().empty());
}

TEST_F(TestRun, ANamedQuestionnaireIsReadInPlaceOfCosmOprAtEveryRewind) {
  WriteQuestionnaire(kMorningHabits);
  std::string other = kMorningHabits;
  other.replace(other.find("Morning habits"), 14, "Evening habits");
  other.replace(other.find("How do you wake up?"), 19, "How do you fall asleep?");
  std::ofstream("other.txt", std::ios::binary) << other;
  TForm1::QuestionnaireName = "other.txt";
  Start();
  EXPECT_EQ(Form1->ListBox1->Items()->Text(), "Evening habits\r\n");
  SelectTest(0);
  EXPECT_EQ(Panel(), "Two questions about how you start the day.");
  PressAdvance();
  EXPECT_EQ(Panel(), "How do you fall asleep?");
}

} // namespace
