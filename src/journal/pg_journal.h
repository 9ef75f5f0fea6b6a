// The journal on a PostgreSQL server, for a room of machines. What is recorded goes first
// into the local queue (outbox.h) and is committed there; a thread of the journal's own then
// sends it with inserts that change nothing when repeated, and drops from the queue what the
// server acknowledged. What it could not send goes at the next record, at the next open, or
// after a pause. The thread touches nothing but the queue and the server, and tells how it
// stands only through the reporter the caller gives. Reading and forgetting go to the server.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "journal/journal.h"
#include "journal/machine.h"
#include "journal/outbox.h"
#include "journal/pg_connection.h"

namespace journal {

class PgJournal : public Journal {
public:
  PgJournal(const std::string& setting, Access access, SendReporter reporter);
  // Waits for the sending thread, which may be connecting: at most the connect time-out.
  ~PgJournal() override;

  std::string Begin(const AttemptStart& start) override;
  void Record(const std::string& attempt_id, const AnswerRecord& answer) override;
  void Finish(const std::string& attempt_id, const Outcome& outcome) override;
  void Abandon(const std::string& attempt_id) override;
  std::vector<Attempt> Attempts(const Filter& filter) override;
  std::vector<Answer> Answers(const Filter& filter) override;
  int Forget(const std::string& participant) override;
  bool WaitSent(int timeout_ms) override;

private:
  void Queue(const std::string& kind, const std::vector<std::string>& fields, bool flush = false);
  void Work();
  SendReport SendAll(std::unique_ptr<Outbox>& queue, std::unique_ptr<PgConnection>& server);
  PgConnection& Server();

  Access access_;
  SendReporter reporter_;
  Machine here_;
  std::unique_ptr<Outbox> outbox_;       // the caller's thread
  std::unique_ptr<PgConnection> server_; // the caller's thread: reading and forgetting

  std::mutex mutex_;
  std::condition_variable wake_, sent_;
  unsigned long long requested_ = 0; // passes asked for
  unsigned long long served_ = 0;    // the last pass asked for that has been made
  int pending_ = 0;
  bool stop_ = false;
  std::mutex sending_; // held while items go to the server, and while forgetting
  std::thread worker_;
};

} // namespace journal
