// The journal in a SQLite file: what goes in comes out, filtered and in order; hostile texts
// stay texts; a journal of a newer schema or of something else is refused; reading changes
// nothing; forgetting erases.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>

#include "journal/machine.h"
#include "journal_fixture.h"

namespace {

using journal::Access;
using journal::Filter;
using journal::JournalError;
using journal::OpenJournal;

class SqliteJournal : public JournalFolder {
protected:
  std::string path() const { return PathOf("results.sqlite"); }
  std::unique_ptr<journal::Journal> Write() { return OpenJournal(path(), Access::kWrite); }
  std::unique_ptr<journal::Journal> Read() { return OpenJournal(path(), Access::kRead); }

  // The message of the JournalError that `open` throws.
  template <class Open> std::string Refusal(Open open) {
    try {
      open();
    } catch (const JournalError& e) {
      return e.what();
    }
    return "(nothing thrown)";
  }
};

const std::regex kIsoTime(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d)");
const std::regex kUuid4("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");

TEST_F(SqliteJournal, AnAttemptAndItsAnswersComeBackAsRecorded) {
  std::string id;
  {
    auto journal = Write();
    id = journal->Begin(SampleStart());
    journal->Record(id, SampleAnswer(1, "When do you get up?"));
    journal->Record(id, {2, "Breakfast?", {{"Yes", 1, false}, {"No", 3, true}}, 3});
    journal->Finish(id, {5, 2, "A lark"});
  }
  auto journal = Read();
  const auto attempts = journal->Attempts({});
  ASSERT_EQ(attempts.size(), 1u);
  const journal::Attempt& a = attempts[0];
  EXPECT_TRUE(std::regex_match(a.id, kUuid4)) << a.id;
  EXPECT_EQ(a.id, id);
  EXPECT_EQ(a.participant, "ivanov");
  EXPECT_EQ(a.host, journal::HostName());
  EXPECT_EQ(a.questionnaire, "/home/exam/cosm.opr");
  EXPECT_EQ(a.questionnaire_sha256, std::string(64, 'a'));
  EXPECT_EQ(a.test, "Morning habits");
  EXPECT_TRUE(std::regex_match(a.started, kIsoTime)) << a.started;
  EXPECT_TRUE(std::regex_match(a.ended, kIsoTime)) << a.ended;
  EXPECT_EQ(a.state, "finished");
  EXPECT_EQ(a.total, 5);
  EXPECT_EQ(a.result_number, 2);
  EXPECT_EQ(a.result_title, "A lark");
  EXPECT_EQ(a.pid, getpid());
  EXPECT_EQ(a.boot_id, journal::BootId());

  const auto answers = journal->Answers({});
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0].attempt_id, id);
  EXPECT_EQ(answers[0].number, 1);
  EXPECT_EQ(answers[0].question, "When do you get up?");
  EXPECT_EQ(answers[0].score, 2);
  EXPECT_TRUE(std::regex_match(answers[0].answered, kIsoTime));
  ASSERT_EQ(answers[0].options.size(), 3u);
  EXPECT_EQ(answers[0].options[2].text, "Never");
  EXPECT_EQ(answers[0].options[2].score, -1);
  EXPECT_TRUE(answers[0].options[0].chosen);
  EXPECT_FALSE(answers[0].options[1].chosen);
  EXPECT_EQ(answers[1].question, "Breakfast?");
  EXPECT_TRUE(answers[1].options[1].chosen);
}

TEST_F(SqliteJournal, HostileTextsAreStoredAsTheyAre) {
  const std::vector<std::string> texts = {
      "'); DROP TABLE attempts; --",
      "say \"yes\"",
      "tab\there",
      "cr\rlf\r\nend",
      "\xD0\x9A\xD0\xBE\xD0\xB3\xD0\xB4\xD0\xB0?",
      "=1+1",
      "%s%n",
      "",
  };
  auto journal = Write();
  for (const std::string& text : texts) {
    const std::string id = journal->Begin(SampleStart(text, text));
    journal->Record(id, {1, text, {{text, 1, true}}, 1});
    journal->Finish(id, {1, 1, text});
  }
  const auto attempts = journal->Attempts({});
  const auto answers = journal->Answers({});
  ASSERT_EQ(attempts.size(), texts.size());
  ASSERT_EQ(answers.size(), texts.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(texts[i]);
    // The same second for all: the order within it is by id, so find each by its own text.
    auto attempt = std::find_if(attempts.begin(), attempts.end(),
                                [&](const auto& a) { return a.participant == texts[i]; });
    ASSERT_NE(attempt, attempts.end());
    EXPECT_EQ(attempt->test, texts[i]);
    EXPECT_EQ(attempt->result_title, texts[i]);
    auto answer = std::find_if(answers.begin(), answers.end(),
                               [&](const auto& a) { return a.attempt_id == attempt->id; });
    ASSERT_NE(answer, answers.end());
    EXPECT_EQ(answer->question, texts[i]);
    EXPECT_EQ(answer->options.at(0).text, texts[i]);
  }
}

TEST_F(SqliteJournal, TextThatIsNotUtf8IsRefusedAndNothingIsRecorded) {
  auto journal = Write();
  const std::string id = journal->Begin(SampleStart());
  const std::string cp1251 = "\xC4\xE0\xEB\xE5\xE5"; // the caller forgot to convert
  EXPECT_THROW(journal->Record(id, SampleAnswer(1, cp1251)), JournalError);
  EXPECT_THROW(journal->Record(id, SampleAnswer(1, std::string("a\0b", 3))), JournalError);
  EXPECT_THROW(journal->Begin(SampleStart(cp1251)), JournalError);
  EXPECT_TRUE(journal->Answers({}).empty());
  EXPECT_EQ(journal->Attempts({}).size(), 1u);
}

TEST_F(SqliteJournal, FiltersBySinceTestAndParticipant) {
  auto journal = Write();
  for (const auto& [participant, test] : std::vector<std::pair<std::string, std::string>>{
           {"ivanov", "Morning"}, {"petrova", "Morning"}, {"ivanov", "Evening"}}) {
    const std::string id = journal->Begin(SampleStart(participant, test));
    journal->Record(id, SampleAnswer(1));
  }
  // The first attempt was taken long ago, the second in another time zone earlier today.
  Sql(path(), "UPDATE attempts SET started = '2020-03-01T09:00:00+03:00' "
              "WHERE participant = 'ivanov' AND test = 'Morning'");
  auto names = [&](const Filter& filter) {
    std::vector<std::string> seen;
    for (const auto& a : journal->Attempts(filter))
      seen.push_back(a.participant + "/" + a.test);
    return seen;
  };
  using Names = std::vector<std::string>;
  EXPECT_EQ(names({}).front(), "ivanov/Morning"); // oldest first
  EXPECT_EQ(names({.test = "Morning"}), (Names{"ivanov/Morning", "petrova/Morning"}));
  EXPECT_EQ(names({.participant = "ivanov"}), (Names{"ivanov/Morning", "ivanov/Evening"}));
  EXPECT_EQ(names({.test = "Evening", .participant = "petrova"}), Names{});
  EXPECT_EQ(names({.since = "2020-03-01"}).size(), 3u);
  EXPECT_EQ(names({.since = "2020-03-01T06:00:00Z"}).size(), 3u);
  EXPECT_EQ(names({.since = "2020-03-01T06:00:01Z"}).size(), 2u);
  EXPECT_EQ(names({.since = "2020-03-02"}).size(), 2u);
  EXPECT_EQ(journal->Answers({.participant = "petrova"}).size(), 1u);
  EXPECT_EQ(journal->Answers({.since = "2021-01-01"}).size(), 2u);
  EXPECT_NE(
      Refusal([&] { journal->Attempts({.since = "yesterday"}); }).find("\"yesterday\" is no date"),
      std::string::npos);
}

TEST_F(SqliteJournal, FinishIsForAnAttemptInProgressAndAbandonEndsOne) {
  auto journal = Write();
  const std::string finished = journal->Begin(SampleStart());
  journal->Finish(finished, {0, 1, "x"});
  EXPECT_THROW(journal->Finish(finished, {0, 1, "x"}), JournalError);
  journal->Abandon(finished); // an attempt that has ended stays as it ended
  const std::string left = journal->Begin(SampleStart());
  journal->Abandon(left);
  EXPECT_THROW(journal->Finish(left, {0, 1, "x"}), JournalError);
  const auto attempts = journal->Attempts({});
  ASSERT_EQ(attempts.size(), 2u);
  for (const auto& a : attempts)
    EXPECT_EQ(a.state, a.id == finished ? "finished" : "abandoned");
}

TEST_F(SqliteJournal, ForgetErasesTheParticipantsAttemptsAndAnswers) {
  {
    auto journal = Write();
    for (const char* participant : {"ivanov", "petrova", "ivanov"}) {
      const std::string id = journal->Begin(SampleStart(participant));
      journal->Record(id, SampleAnswer(1, std::string("secret of ") + participant));
    }
    EXPECT_EQ(journal->Forget("ivanov"), 2);
    EXPECT_EQ(journal->Forget("nobody"), 0);
    const auto attempts = journal->Attempts({});
    ASSERT_EQ(attempts.size(), 1u);
    EXPECT_EQ(attempts[0].participant, "petrova");
    EXPECT_EQ(journal->Answers({}).size(), 1u);
  }
  // Not in the file, nor in what SQLite keeps beside it.
  for (const char* file : {"results.sqlite", "results.sqlite-wal"})
    EXPECT_EQ(Bytes(PathOf(file)).find("secret of ivanov"), std::string::npos) << file;
}

TEST_F(SqliteJournal, ReadingChangesNothing) {
  {
    auto journal = Write();
    journal->Record(journal->Begin(SampleStart()), SampleAnswer(1));
  }
  const std::string before = Bytes(path());
  {
    auto journal = Read();
    EXPECT_EQ(journal->Attempts({}).size(), 1u);
    EXPECT_EQ(journal->Answers({}).size(), 1u);
    EXPECT_THROW(journal->Begin(SampleStart()), JournalError);
    EXPECT_THROW(journal->Forget("ivanov"), JournalError);
  }
  EXPECT_EQ(Bytes(path()), before);
}

TEST_F(SqliteJournal, RefusesWhatItCannotReadWithOneLine) {
  Write();
  Sql(path(), "UPDATE schema_version SET version = 2");
  Sql(PathOf("other.sqlite"), "CREATE TABLE notes (text TEXT)");
  std::ofstream(PathOf("cosm.opr"))
      << "$tst\r\nNot a database at all, but long enough to be read as one? "
         "No: SQLite reads the header.\r\n";
  const std::string missing = PathOf("missing.sqlite");
  struct Case {
    std::function<void()> open;
    std::string message;
  };
  const std::vector<Case> cases = {
      {[&] { Write(); },
       "results journal " + path() + ": its schema version 2 is newer than this anketa knows (1)"},
      {[&] { Read(); },
       "results journal " + path() + ": its schema version 2 is newer than this anketa knows (1)"},
      {[&] { OpenJournal(PathOf("other.sqlite"), Access::kWrite); },
       "results journal " + PathOf("other.sqlite") + ": it is not a results journal"},
      {[&] { OpenJournal(PathOf("other.sqlite"), Access::kRead); },
       "results journal " + PathOf("other.sqlite") + ": it is not a results journal"},
      {[&] { OpenJournal(PathOf("cosm.opr"), Access::kRead); },
       "results journal " + PathOf("cosm.opr") + ": cannot read: file is not a database"},
      {[&] { OpenJournal(missing, Access::kRead); },
       "results journal " + missing + ": cannot open: No such file or directory"},
      {[&] { OpenJournal("results.sqlite", Access::kWrite); },
       "results journal results.sqlite: the path is not absolute"},
  };
  for (const Case& c : cases) {
    const std::string message = Refusal(c.open);
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(message.find('\n'), std::string::npos);
  }
  EXPECT_FALSE(std::filesystem::exists(missing));
  EXPECT_EQ(Bytes(PathOf("other.sqlite")).find("attempts"), std::string::npos);
}

// The rule is read, never written: faking another machine's or a dead process's attempt in
// the file shows what a reader makes of it.
TEST_F(SqliteJournal, AnAttemptWhoseProcessIsGoneReadsAsAbandoned) {
  const pid_t dead = fork();
  if (dead == 0) _exit(0);
  ASSERT_GT(dead, 0);
  ASSERT_EQ(waitpid(dead, nullptr, 0), dead);
  auto journal = Write();
  struct Case {
    const char* participant;
    std::string change; // SQL on the attempt
    const char* state;
  } cases[] = {
      {"alive", "", "in progress"},
      {"dead", "pid = " + std::to_string(dead), "abandoned"},
      {"rebooted", "boot_id = 'an-earlier-boot'", "abandoned"},
      {"elsewhere", "host = 'another-machine', pid = " + std::to_string(dead), "in progress"},
      {"finished-dead", "state = 'finished', pid = " + std::to_string(dead), "finished"},
  };
  for (const Case& c : cases) {
    journal->Begin(SampleStart(c.participant));
    if (!c.change.empty())
      Sql(path(),
          "UPDATE attempts SET " + c.change + " WHERE participant = '" + c.participant + "'");
  }
  for (const auto& a : Read()->Attempts({})) {
    auto c = std::find_if(std::begin(cases), std::end(cases),
                          [&](const Case& c) { return a.participant == c.participant; });
    EXPECT_EQ(a.state, c->state) << a.participant;
  }
  // Stored as it was.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* count = nullptr;
  sqlite3_prepare_v2(db, "SELECT count(*) FROM attempts WHERE state = 'in progress'", -1, &count,
                     nullptr);
  ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(count, 0), 4);
  sqlite3_finalize(count);
  sqlite3_close(db);
}

} // namespace
