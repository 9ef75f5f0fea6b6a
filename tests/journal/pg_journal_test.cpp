// The journal on a real PostgreSQL server (a throwaway cluster of the test's own): answers
// arrive; with the server stopped they are still taken, into the local queue; when it comes
// back every answer arrives exactly once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <mutex>
#include <sstream>

#include "app/options.h"
#include "journal/outbox.h"
#include "journal/pg_connection.h"
#include "journal_fixture.h"
#include "pg_server.h"
#include "support/scoped_env.h"

namespace {

using journal::Access;
using journal::OpenJournal;

constexpr int kPatience = 60000; // ms; a failing test says so long before ctest's time-out

class PgJournal : public JournalFolder {
protected:
  static void SetUpTestSuite() { server_ = new PgServer(); }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }

  void SetUp() override {
    JournalFolder::SetUp();
    ASSERT_TRUE(server_->ready()) << server_->Log();
    data_home_ = std::make_unique<ScopedEnv>("XDG_DATA_HOME", dir_.c_str());
    service_file_ = std::make_unique<ScopedEnv>("PGSERVICEFILE", server_->ServiceFile().c_str());
    Sql("DROP TABLE IF EXISTS schema_version, attempts, answers, options");
  }

  // The server's own answer to a query, one value.
  std::string Value(const std::string& query) {
    journal::PgConnection server(server_->Uri());
    const journal::PgResult result = server.Exec(query.c_str());
    return PQgetvalue(result.get(), 0, 0);
  }
  void Sql(const std::string& statements) {
    journal::PgConnection(server_->Uri()).Script(statements.c_str());
  }

  std::unique_ptr<journal::Journal> Open(const std::string& setting) {
    return OpenJournal(setting, Access::kWrite, [this](const journal::SendReport& report) {
      std::lock_guard lock(reports_mutex_);
      reports_.push_back(report);
    });
  }
  std::vector<journal::SendReport> Reports() {
    std::lock_guard lock(reports_mutex_);
    return reports_;
  }

  const std::string service_ = std::string("service=") + PgServer::kService;
  static PgServer* server_;

private:
  std::unique_ptr<ScopedEnv> data_home_, service_file_;
  std::mutex reports_mutex_;
  std::vector<journal::SendReport> reports_;
};

PgServer* PgJournal::server_ = nullptr;

TEST_F(PgJournal, AnswersArriveAndReadBackAsRecorded) {
  const std::string hostile = "'); DROP TABLE attempts; --\t\"q\"\r\n\xD0\x94\xD0\xB0";
  std::string id;
  {
    auto journal = Open(service_);
    id = journal->Begin(SampleStart(hostile, "Morning"));
    journal->Record(id, SampleAnswer(1, hostile));
    journal->Record(id, SampleAnswer(2));
    journal->Finish(id, {4, 2, hostile});
    ASSERT_TRUE(journal->WaitSent(kPatience)) << Reports().back().error;
  }
  EXPECT_EQ(Value("SELECT max(version) FROM schema_version"), "1");
  auto reader = OpenJournal(server_->Uri(), Access::kRead);
  const auto attempts = reader->Attempts({});
  ASSERT_EQ(attempts.size(), 1u);
  EXPECT_EQ(attempts[0].id, id);
  EXPECT_EQ(attempts[0].participant, hostile);
  EXPECT_EQ(attempts[0].state, "finished");
  EXPECT_EQ(attempts[0].total, 4);
  EXPECT_EQ(attempts[0].result_title, hostile);
  EXPECT_EQ(attempts[0].pid, getpid());
  const auto answers = reader->Answers({.participant = hostile});
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0].question, hostile);
  ASSERT_EQ(answers[1].options.size(), 3u);
  EXPECT_EQ(answers[1].options[2].score, -1);
  EXPECT_TRUE(answers[1].options[0].chosen);
  EXPECT_TRUE(reader->Attempts({.test = "Evening"}).empty());
  EXPECT_EQ(Reports().back().pending, 0);
  EXPECT_EQ(Reports().back().error, "");

  // The queue is the user's alone, and empty now.
  const std::string queue = journal::OutboxPath(service_);
  EXPECT_EQ(queue.rfind(dir_.string() + "/anketa/queue-", 0), 0u) << queue;
  struct stat info {};
  ASSERT_EQ(stat(queue.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ASSERT_EQ(stat((dir_ / "anketa").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_EQ(journal::Outbox("queue", queue).Count(), 0);
}

TEST_F(PgJournal, AServerStoppedInTheMiddleLosesNothingAndGetsEachAnswerOnce) {
  auto journal = Open(service_);
  const std::string id = journal->Begin(SampleStart());
  for (int number = 1; number <= 2; ++number)
    journal->Record(id, SampleAnswer(number));
  ASSERT_TRUE(journal->WaitSent(kPatience));

  ASSERT_TRUE(server_->Stop()) << server_->Log();
  for (int number = 3; number <= 5; ++number)
    journal->Record(id, SampleAnswer(number)); // taken at once, server or not
  EXPECT_FALSE(journal->WaitSent(1000));
  const journal::SendReport down = Reports().back();
  EXPECT_EQ(down.pending, 3);
  EXPECT_EQ(down.error.rfind("results journal " + service_ + ": ", 0), 0u) << down.error;
  EXPECT_EQ(down.error.find('\n'), std::string::npos);

  ASSERT_TRUE(server_->Start()) << server_->Log();
  journal->Record(id, SampleAnswer(6));
  journal->Finish(id, {12, 3, "Owl"});
  ASSERT_TRUE(journal->WaitSent(kPatience)) << Reports().back().error;
  EXPECT_EQ(Value("SELECT count(*) FROM answers"), "6");
  EXPECT_EQ(Value("SELECT count(DISTINCT number) FROM answers WHERE number BETWEEN 1 AND 6"), "6");
  EXPECT_EQ(Value("SELECT count(*) FROM options"), "18");
  EXPECT_EQ(Value("SELECT state || ' ' || total FROM attempts"), "finished 12");

  // An item sent again (the program stopped between the server's commit and the queue's
  // delete) changes nothing.
  journal::Outbox queue("queue", journal::OutboxPath(service_));
  queue.Put("answer", {id, "6", "again", "9", "2024-05-01T10:00:00+03:00", "x", "9", "1"}, false);
  queue.Put("finish", {id, "2024-05-01T10:00:00+03:00", "99", "9", "again"}, false);
  ASSERT_TRUE(journal->WaitSent(kPatience)) << Reports().back().error;
  EXPECT_EQ(Value("SELECT count(*) FROM answers"), "6");
  EXPECT_EQ(Value("SELECT question FROM answers WHERE number = 6"), "When?");
  EXPECT_EQ(Value("SELECT total FROM attempts"), "12");
}

TEST_F(PgJournal, WhatCouldNotBeSentGoesAtTheNextOpen) {
  ASSERT_TRUE(server_->Stop()) << server_->Log();
  {
    auto journal = Open(server_->Uri());
    const std::string id = journal->Begin(SampleStart("left-behind"));
    journal->Record(id, SampleAnswer(1));
    EXPECT_FALSE(journal->WaitSent(500));
  }
  ASSERT_TRUE(server_->Start()) << server_->Log();
  auto journal = Open(server_->Uri());
  ASSERT_TRUE(journal->WaitSent(kPatience)) << Reports().back().error;
  EXPECT_EQ(Value("SELECT participant FROM attempts"), "left-behind");
  EXPECT_EQ(Value("SELECT count(*) FROM answers"), "1");
}

TEST_F(PgJournal, ResultsAndForgetThroughTheCommandLine) {
  {
    auto journal = Open(service_);
    for (const char* participant : {"ivanov", "petrova"})
      journal->Finish(journal->Begin(SampleStart(participant)), {1, 1, "Lark"});
    ASSERT_TRUE(journal->WaitSent(kPatience));
  }
  auto run = [&](const std::vector<std::string>& args) {
    std::ostringstream out, err;
    std::string questionnaire;
    const std::optional<int> code = RunOptions(args, questionnaire, out, err);
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(code, 0);
    return out.str();
  };
  const std::string table = run({"--results", service_});
  EXPECT_NE(table.find("ivanov"), std::string::npos);
  EXPECT_NE(table.find("petrova"), std::string::npos);
  EXPECT_EQ(run({"--forget", "ivanov", service_}), "anketa: erased 1 attempt\n");
  EXPECT_EQ(Value("SELECT string_agg(participant, ',') FROM attempts"), "petrova");
}

TEST_F(PgJournal, AServerOfANewerSchemaIsRefused) {
  Open(service_)->WaitSent(kPatience);
  Sql("UPDATE schema_version SET version = 5");
  try {
    OpenJournal(service_, Access::kRead);
    FAIL() << "opened";
  } catch (const journal::JournalError& e) {
    EXPECT_EQ(std::string(e.what()),
              "results journal " + service_ +
                  ": its schema version 5 is newer than this anketa knows (1)");
  }
  auto journal = Open(service_);
  journal->Begin(SampleStart()); // taken into the queue, never sent
  EXPECT_FALSE(journal->WaitSent(1000));
  EXPECT_NE(Reports().back().error.find("newer"), std::string::npos);
  EXPECT_EQ(Value("SELECT count(*) FROM attempts"), "0");
}

} // namespace
