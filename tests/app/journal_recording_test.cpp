// The main window with the results journal on: what a test run leaves in it, the participant's
// code asked for, and a journal that cannot be opened or cannot take an answer.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <deque>

#include "journal/journal.h"
#include "journal/sha256.h"
#include "main_window_fixture.h"

namespace journal {
// Lives in namespace journal so that EXPECT_EQ on vectors of Option finds it by argument-dependent
// lookup. Text, score and chosen must all match.
bool operator==(const Option& a, const Option& b) {
  return a.text == b.text && a.score == b.score && a.chosen == b.chosen;
}
} // namespace journal

namespace {

const std::string kStartAgain = "&\xD1\xF2\xE0\xF0\xF2"; // "&Старт"
// The advance button's caption while a question is on screen, as Windows-1251 bytes compared byte
// for byte with AdvanceCaption().
const std::string kNext = "\xC4\xE0\xEB\xE5\xE5 >>";     // "Далее >>"

// Each test gets the settings path from TForm1, a journal named results.db in its folder, and the
// Morning habits questionnaire. A test may overwrite the questionnaire before StartWith.
class JournalRecording : public MainWindowTest {
protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    ini_ = TForm1::SettingsFileName();
    journal_ = (dir_ / "results.db").string();
    WriteQuestionnaire(kMorningHabits);
  }
  void TearDown() override {
    // g_keys is static, so keys left untyped by one test would otherwise reach the next test's
    // dialogs.
    g_keys.clear();
    MainWindowTest::TearDown();
  }

  // Makes the window with these [Results] lines in the settings file, which goes again at once.
  void StartWith(const std::string& results) {
    // The lock is held until the window has been created from the file and the file removed.
    SettingsFileLock lock;
    // trunc drops anything an earlier test left; binary keeps the CR LF endings as written.
    std::ofstream(ini_, std::ios::binary | std::ios::trunc) << "[Results]\r\n" << results;
    Create();
    fs::remove(ini_);
  }

  // Every call opens the journal anew, so each check sees what the window has written up to that
  // moment.
  std::unique_ptr<journal::Journal> Read() const {
    return journal::OpenJournal(journal_, journal::Access::kRead);
  }
  std::vector<journal::Attempt> Attempts() const { return Read()->Attempts({}); }
  std::vector<journal::Answer> Answers() const { return Read()->Answers({}); }

  // Runs SQL on the journal as another program would.
  void Sql(const std::string& sql) const {
    // A connection of its own, apart from the window's. A failed ASSERT here leaves only this
    // helper, not the test.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(journal_.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
  }

  // Each group of keys is typed into the next dialog that waits for input.
  static void TypeIntoDialogs(std::deque<std::vector<std::pair<UINT, BYTE>>> groups) {
    g_keys = std::move(groups);
    // Every 20 ms one group is pressed into whatever then has the keyboard. The timer kills itself
    // once the queue is empty.
    SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR id, DWORD) {
      if (g_keys.empty()) {
        KillTimer(nullptr, id);
        return;
      }
      // The group is copied before pop_front destroys it.
      const auto group = g_keys.front();
      g_keys.pop_front();
      for (auto [vk, ch] : group)
        headless::PressKey(vk, ch);
    });
  }
  // Each character is sent as (0, character), with no virtual key, followed by the closing key as
  // (key, 0). Typed("p-1", VK_ESCAPE) gives four pairs: three characters and Escape.
  static std::vector<std::pair<UINT, BYTE>> Typed(const std::string& text, UINT last) {
    std::vector<std::pair<UINT, BYTE>> keys;
    for (char c : text)
      keys.push_back({0, static_cast<BYTE>(c)});
    keys.push_back({last, 0});
    return keys;
  }
  // Static, so that the timer callback, a lambda without captures, can reach it; a lambda with
  // captures would not convert to a timer procedure.
  static inline std::deque<std::vector<std::pair<UINT, BYTE>>> g_keys;

  std::string ini_, journal_;
};

using Options = std::vector<journal::Option>;

TEST_F(JournalRecording, TheWorkedExampleIsKeptAndAClosedWindowAbandonsItsTest) {
  StartWith("Journal=results.db\r\n"); // counted from the questionnaire's folder
  SelectTest(0);
  // Start, then tick the first option (score 2) and press, then tick both options (1 + 2 = 3) and
  // press. The attempt finishes with a total of 5.
  PressAdvance();
  Tick(1);
  PressAdvance();
  Tick(1);
  Tick(2);
  PressAdvance();
  ASSERT_EQ(AdvanceCaption(), "&OK");
  EXPECT_TRUE(headless::MessageBoxes().empty());

  std::vector<journal::Attempt> attempts = Attempts();
  ASSERT_EQ(attempts.size(), 1u);
  const journal::Attempt& a = attempts[0];
  EXPECT_EQ(a.participant, ::getpwuid(::geteuid())->pw_name);
  EXPECT_EQ(a.test, "Morning habits");
  EXPECT_EQ(a.questionnaire, (fs::canonical(dir_) / "cosm.opr").string());
  EXPECT_EQ(a.questionnaire_sha256, journal::Sha256Hex(kMorningHabits));
  EXPECT_EQ(a.state, journal::kFinished);
  EXPECT_EQ(a.total, 5);
  EXPECT_EQ(a.result_number, 2);
  EXPECT_EQ(a.result_title, "Early bird");
  EXPECT_FALSE(a.ended.empty());

  std::vector<journal::Answer> answers = Answers();
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0].number, 1);
  EXPECT_EQ(answers[0].question, "How do you wake up?");
  EXPECT_EQ(answers[0].options,
            (Options{{"At the first alarm", 2, true}, {"After several alarms", 0, false}}));
  EXPECT_EQ(answers[0].score, 2);
  EXPECT_EQ(answers[1].number, 2);
  EXPECT_EQ(answers[1].question, "What do you have in the morning?");
  EXPECT_EQ(answers[1].options,
            (Options{{"A glass of water", 1, true}, {"A full breakfast", 2, true}}));
  EXPECT_EQ(answers[1].score, 3);

  // "&OK", then a second test left after one answer: destroying the window abandons it.
  const std::string first = a.id;
  PressAdvance();
  SelectTest(0);
  PressAdvance();
  PressAdvance();
  // The attempt whose id is not the first one's, or an empty Attempt if there is none.
  auto second = [&]() -> journal::Attempt {
    for (const journal::Attempt& attempt : Attempts())
      if (attempt.id != first) return attempt;
    return {};
  };
  ASSERT_EQ(Attempts().size(), 2u);
  EXPECT_EQ(second().state, journal::kInProgress); // this process still runs
  // Destroying the window is what marks the unfinished attempt abandoned. Form1 is cleared so that
  // nothing later reaches the destroyed form.
  Application->DestroyComponents();
  Form1 = nullptr;
  EXPECT_EQ(second().state, journal::kAbandoned);
  EXPECT_FALSE(second().ended.empty());
  answers = Answers();
  ASSERT_EQ(answers.size(), 3u);
  const auto left = std::find_if(answers.begin(), answers.end(),
                                 [&](const journal::Answer& x) { return x.attempt_id != first; });
  ASSERT_NE(left, answers.end());
  EXPECT_EQ(left->number, 1);
  EXPECT_EQ(left->score, 0); // nothing ticked
}

// Texts come from the file in Windows-1251 and reach the journal as UTF-8, whatever they hold.
TEST_F(JournalRecording, TextsAreKeptAsUtf8) {
  // A quote, SQL text, a tab and a double quote must all reach the journal unchanged, as text.
  const std::string question = "\xCA\xEE\xE3\xE4\xE0? '); DROP TABLE answers;--\t\"x\""; // Когда?
  WriteQuestionnaire(
      CrLf({"$nam", "\xD2\xE5\xF1\xF2", "D", "$vop-c", question, "$var", "\xD0\xE0\xED\xEE", "1",
            "$env", "$otv", "0", "$stop", "1", "\xC8\xF2\xEE\xE3", "T", "$end"}));
  StartWith("Journal=" + journal_ + "\r\n");
  SelectTest(0);
  PressAdvance();
  Tick(1);
  PressAdvance();
  ASSERT_EQ(AdvanceCaption(), "&OK");
  const std::vector<journal::Attempt> attempts = Attempts();
  ASSERT_EQ(attempts.size(), 1u);
  EXPECT_EQ(attempts[0].test, "Тест");
  EXPECT_EQ(attempts[0].result_title, "Итог");
  const std::vector<journal::Answer> answers = Answers();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].question, "Когда? '); DROP TABLE answers;--\t\"x\"");
  EXPECT_EQ(answers[0].options, (Options{{"Рано", 1, true}}));
}

TEST_F(JournalRecording, AnAskedCodeIsRecordedACancelRecordsNothingAnEmptyCodeAsksAgain) {
  StartWith("Journal=results.db\r\nParticipant=ask\r\n");
  SelectTest(0);

  // Escape cancels the code dialog. The test does not start, the list stays, and no attempt is
  // written.
  TypeIntoDialogs({Typed("p-1", VK_ESCAPE)});
  PressAdvance();
  EXPECT_TRUE(Form1->ListBox1->Visible());
  EXPECT_EQ(AdvanceCaption(), "&Start");
  EXPECT_EQ(Panel(), "Two questions about how you start the day.");
  EXPECT_TRUE(Attempts().empty());

  // Enter on an empty code brings the dialog back, and the second dialog takes p-7.
  TypeIntoDialogs({Typed("", VK_RETURN), Typed("p-7", VK_RETURN)});
  PressAdvance();
  // Both groups were used up, so the dialog was shown twice.
  EXPECT_TRUE(g_keys.empty()); // asked twice
  EXPECT_EQ(AdvanceCaption(), kNext);
  EXPECT_EQ(Panel(), "How do you wake up?");
  const std::vector<journal::Attempt> attempts = Attempts();
  ASSERT_EQ(attempts.size(), 1u);
  EXPECT_EQ(attempts[0].participant, "p-7");
  EXPECT_TRUE(headless::MessageBoxes().empty());
}

TEST_F(JournalRecording, AJournalThatCannotBeOpenedKeepsTheTestFromStarting) {
  // A regular file where a folder is needed, so the journal path beneath it cannot be opened.
  std::ofstream(dir_ / "plain-file") << "x";
  journal_ = (dir_ / "plain-file" / "results.db").string();
  StartWith("Journal=" + journal_ + "\r\n");
  SelectTest(0);
  PressAdvance();
  ASSERT_EQ(headless::MessageBoxes().size(), 1u);
  EXPECT_EQ(headless::MessageBoxes()[0].caption, "Test");
  EXPECT_NE(headless::MessageBoxes()[0].text.find(journal_), std::string::npos)
      << headless::MessageBoxes()[0].text;
  EXPECT_TRUE(Form1->ListBox1->Visible());
  EXPECT_EQ(AdvanceCaption(), "&Start");
  EXPECT_EQ(Panel(), "Two questions about how you start the day.");
  EXPECT_EQ(Form1->OptionCount, 0);
}

TEST_F(JournalRecording, AnAnswerTheJournalRefusesStaysOnScreenAndTheNextPressRecordsIt) {
  StartWith("Journal=results.db\r\n");
  SelectTest(0);
  PressAdvance();
  Tick(1);
  // From another connection: every insert into answers is aborted with "refused".
  Sql("CREATE TRIGGER refuse BEFORE INSERT ON answers BEGIN SELECT RAISE(ABORT, 'refused'); "
      "END");
  // The refused press shows one box and stays on the question. The tick and the question score of
  // 2 are kept, and the total is not yet raised.
  PressAdvance();
  ASSERT_EQ(headless::MessageBoxes().size(), 1u);
  EXPECT_NE(headless::MessageBoxes()[0].text.find("refused"), std::string::npos);
  EXPECT_EQ(Panel(), "How do you wake up?");
  ASSERT_EQ(Form1->OptionCount, 2);
  EXPECT_TRUE(Form1->Options[0].Box->Checked());
  EXPECT_EQ(Form1->QuestionScore, 2);
  EXPECT_EQ(Form1->TotalScore, 0);
  EXPECT_TRUE(Answers().empty());

  Sql("DROP TRIGGER refuse");
  // The same press, now accepted, records the kept answer and moves on. The box count stays at 1,
  // so no new message was shown.
  PressAdvance();
  EXPECT_EQ(headless::MessageBoxes().size(), 1u);
  EXPECT_EQ(Panel(), "What do you have in the morning?");
  EXPECT_EQ(Form1->TotalScore, 2);
  const std::vector<journal::Answer> answers = Answers();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].number, 1);
  EXPECT_EQ(answers[0].score, 2);
}

// A press that adds nothing of a question (the result block is missing) records no answer.
TEST_F(JournalRecording, PressesWithoutAQuestionRecordNoAnswer) {
  // One question with one option worth 1, followed by the result lines.
  WriteQuestionnaire(CrLf({"$nam", "T", "D", "$vop-c", "Q", "$var", "A", "1", "$env", "$otv", "0",
                           "$stop", "7", "Never", "X", "$end"}));
  StartWith("Journal=results.db\r\n");
  SelectTest(0);
  PressAdvance();
  Tick(1);
  PressAdvance();
  // These presses show no new question: the caption stays on the next-question text, only one
  // answer is recorded, and the attempt stays in progress.
  PressAdvance();
  PressAdvance();
  EXPECT_EQ(AdvanceCaption(), kNext);
  EXPECT_EQ(Answers().size(), 1u);
  EXPECT_EQ(Attempts()[0].state, journal::kInProgress);
}

} // namespace
