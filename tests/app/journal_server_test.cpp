// The main window recording to a PostgreSQL server (a throwaway cluster of the test's own):
// with the server down the test runs on and nothing is shown; the sending thread's news
// reaches the window by its messages; when the server is back every answer arrives.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "app/journal_options.h"
#include "journal/journal.h"
#include "journal/pg_server.h"
#include "main_window_fixture.h"
#include "support/scoped_env.h"

namespace {

class JournalServer : public MainWindowTest {
protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    ASSERT_TRUE(server_.ready()) << server_.Log();
    data_home_ = std::make_unique<ScopedEnv>("XDG_DATA_HOME", dir_.c_str());
    JournalForThisRun = server_.Uri();
  }
  void TearDown() override {
    JournalForThisRun.clear();
    MainWindowTest::TearDown();
    data_home_.reset();
  }

  // Handles the window's messages until `done` holds; false after a minute.
  static bool PumpUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 3000; ++i) {
      Pump();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

  PgServer server_;
  std::unique_ptr<ScopedEnv> data_home_;
};

TEST_F(JournalServer, AServerDownStopsNothingAndTakesEveryAnswerWhenBack) {
  ASSERT_TRUE(server_.Stop());
  WriteQuestionnaire(kMorningHabits);
  Start();
  SelectTest(0);
  PressAdvance();
  Tick(1);
  PressAdvance();
  PressAdvance();
  EXPECT_EQ(AdvanceCaption(), "&OK");
  EXPECT_TRUE(headless::MessageBoxes().empty());
  EXPECT_TRUE(PumpUntil([] { return Form1->Recorder->PendingSends() > 0; }))
      << "the window hears that the answers wait";

  ASSERT_TRUE(server_.Start());
  // The next answer, or the next start, sends what waits: here the next start.
  PressAdvance();
  SelectTest(0);
  PressAdvance();
  ASSERT_TRUE(PumpUntil([] { return Form1->Recorder->PendingSends() == 0; }))
      << "the window hears that everything was sent";
  auto journal = journal::OpenJournal(server_.Uri(), journal::Access::kRead);
  const std::vector<journal::Attempt> attempts = journal->Attempts({});
  ASSERT_EQ(attempts.size(), 2u);
  int finished = 0;
  for (const journal::Attempt& a : attempts)
    if (a.state == journal::kFinished) {
      ++finished;
      EXPECT_EQ(a.total, 2);
      EXPECT_EQ(a.result_title, "Slow starter");
    }
  EXPECT_EQ(finished, 1);
  const std::vector<journal::Answer> answers = journal->Answers({});
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0].score + answers[1].score, 2);
}

} // namespace
