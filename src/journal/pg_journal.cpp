/*
 * Records are committed to the local outbox on the caller's thread, and a worker thread drains
 * that outbox to the server one item at a time, each item in its own transaction, removing an item
 * only after its transaction commits. `requested_` counts the passes asked for. `Work` copies it
 * before a pass and stores the copy in `served_` afterwards, so `WaitSent` can tell whether a pass
 * began after its own request. `sending_` keeps `Forget` and a sending pass from overlapping.
 * Reading and forgetting use `server_` on the caller's thread, while the worker keeps a connection
 * and an outbox of its own.
 */
#include "journal/pg_journal.h"

#include <chrono>

#include "journal/clock.h"
#include "journal/schema.h"
#include "journal/uuid.h"

namespace journal {
namespace {

// A server that failed is tried again after this, if nothing is recorded before.
constexpr std::chrono::seconds kRetry(10);

// Copies `count` fields starting at `from`; the caller keeps `from + count` within the vector, as
// `Send` does by checking `at + 3 <= size` first.
std::vector<std::string> Slice(const std::vector<std::string>& fields, size_t from, size_t count) {
  return {fields.begin() + long(from), fields.begin() + long(from + count)};
}

// One item, in a transaction of its own.
void Send(PgConnection& server, const OutboxItem& item) {
  // A throw rolls the whole item back, so a half-sent answer leaves no rows and the item stays
  // queued for the next pass.
  server.Transact([&] {
    if (item.kind == "begin") {
      server.Exec(kInsertAttempt, item.fields);
    } else if (item.kind == "answer") {
      // The first five fields are those `Record` puts first: attempt id, number, question, score
      // and time; the triples of the options follow them.
      server.Exec(kInsertAnswer, Slice(item.fields, 0, 5));
      // With 11 fields the triples start at 5 and 8 and become positions 1 and 2; an incomplete
      // trailing triple is never sent.
      for (size_t at = 5, position = 1; at + 3 <= item.fields.size(); at += 3, ++position) {
        // Each option row is keyed by attempt id, answer number and one-based position, followed
        // by text, score and chosen.
        std::vector<std::string> option = {item.fields[0], item.fields[1],
                                           std::to_string(position)};
        for (const std::string& field : Slice(item.fields, at, 3))
          option.push_back(field);
        server.Exec(kInsertOption, option);
      }
    } else if (item.kind == "finish") {
      server.Exec(kFinish, item.fields);
    } else if (item.kind == "abandon") {
      server.Exec(kAbandon, item.fields);
    }
  });
}

} // namespace

PgJournal::PgJournal(const std::string& setting, Access access, SendReporter reporter)
    : Journal(setting), access_(access), reporter_(std::move(reporter)), here_(ThisMachine()) {
  RefusePassword(setting);
  // A reading journal connects and checks the schema at once, so a server without the tables fails
  // here; it has no outbox and no thread.
  if (access == Access::kRead) {
    Server();
    return;
  }
  outbox_ = std::make_unique<Outbox>(setting, OutboxPath(setting));
  requested_ = 1; // what an earlier run left in the queue goes now
  worker_ = std::thread(&PgJournal::Work, this);
}

PgJournal::~PgJournal() {
  // A reading journal never started a thread, so there is nothing to stop.
  if (!worker_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

PgConnection& PgJournal::Server() {
  // A connection that went bad is dropped and made afresh below.
  if (server_ && server_->Broken()) server_.reset();
  if (!server_) {
    auto server = std::make_unique<PgConnection>(Name());
    if (access_ == Access::kRead)
      server->CheckSchema();
    else
      server->Migrate();
    // `server_` is set only after the schema step succeeds, so a failed check leaves none and the
    // next call tries again.
    server_ = std::move(server);
  }
  return *server_;
}

void PgJournal::Queue(const std::string& kind, const std::vector<std::string>& fields, bool flush) {
  if (!outbox_) throw JournalError(Name(), "it was opened for reading");
  // The item is committed before the request is counted, so the worker woken below finds it in the
  // queue.
  outbox_->Put(kind, fields, flush);
  {
    std::lock_guard lock(mutex_);
    ++requested_;
  }
  wake_.notify_all();
}

std::string PgJournal::Begin(const AttemptStart& start) {
  CheckTexts(Name(), start);
  const std::string id = NewUuid();
  // The order of these fields must match the parameters of `kInsertAttempt`. The id is made here,
  // so the caller has it before anything reaches the server.
  Queue("begin",
        {id, start.participant, start.host, start.questionnaire, start.questionnaire_sha256,
         start.test, IsoNow(), std::to_string(ProcessId()), here_.boot_id});
  return id;
}

void PgJournal::Record(const std::string& attempt_id, const AnswerRecord& answer) {
  CheckTexts(Name(), answer);
  std::vector<std::string> fields = {attempt_id, std::to_string(answer.number), answer.question,
                                     std::to_string(answer.score), IsoNow()};
  for (const Option& option : answer.options) {
    fields.push_back(option.text);
    fields.push_back(std::to_string(option.score));
    fields.push_back(option.chosen ? "1" : "0");
  }
  Queue("answer", fields);
}

void PgJournal::Finish(const std::string& attempt_id, const Outcome& outcome) {
  CheckTexts(Name(), outcome);
  Queue("finish",
        {attempt_id, IsoNow(), std::to_string(outcome.total), std::to_string(outcome.result_number),
         outcome.result_title},
        true);
}

void PgJournal::Abandon(const std::string& attempt_id) {
  Queue("abandon", {attempt_id, IsoNow()});
}

std::vector<Attempt> PgJournal::Attempts(const Filter& filter) {
  CheckFilter(Name(), filter);
  // The server filters by test and participant; `since` is applied afterwards by
  // `OldestFirstSince`.
  const PgResult rows = Server().Exec(kSelectAttempts, {filter.test, filter.participant});
  std::vector<Attempt> attempts;
  for (int row = 0; row < PQntuples(rows.get()); ++row)
    attempts.push_back(AttemptFromRow(PgRow(rows.get(), row), here_));
  return OldestFirstSince(std::move(attempts), filter.since);
}

std::vector<Answer> PgJournal::Answers(const Filter& filter) {
  const std::vector<Attempt> attempts = Attempts(filter);
  const PgResult rows = Server().Exec(kSelectAnswers, {filter.test, filter.participant});
  std::vector<Answer> answers;
  for (int row = 0; row < PQntuples(rows.get()); ++row)
    answers.push_back(AnswerFromRow(PgRow(rows.get(), row)));
  // These pointers stay valid because `answers` is not resized after this point.
  std::map<std::pair<std::string, int>, Answer*> byKey;
  for (Answer& a : answers)
    byKey[{a.attempt_id, a.number}] = &a;
  const PgResult options = Server().Exec(kSelectOptions, {filter.test, filter.participant});
  for (int row = 0; row < PQntuples(options.get()); ++row)
    AddOption(byKey, PgRow(options.get(), row));
  return AnswersOf(attempts, std::move(answers));
}

int PgJournal::Forget(const std::string& participant) {
  if (!outbox_) throw JournalError(Name(), "it was opened for reading");
  // Holding `sending_` waits for a pass in progress to end, and keeps the worker from sending this
  // participant's queued items while they are dropped.
  std::lock_guard sending(sending_);
  PgConnection& server = Server();
  std::set<std::string> ids;
  const PgResult rows =
      server.Exec("SELECT id FROM attempts WHERE participant = $1", {participant});
  for (int row = 0; row < PQntuples(rows.get()); ++row)
    ids.insert(PQgetvalue(rows.get(), row, 0));
  // Queued items go before the server rows, so nothing left in the queue can bring them back
  // afterwards.
  outbox_->Forget(participant, ids);
  server.Transact([&] {
    server.Exec(kForgetOptions, {participant});
    server.Exec(kForgetAnswers, {participant});
    server.Exec(kForgetAttempts, {participant});
  });
  // Counts the attempts found on the server; attempts that were only in the queue are not counted.
  return int(ids.size());
}

bool PgJournal::WaitSent(int timeout_ms) {
  if (!worker_.joinable()) return true;
  std::unique_lock lock(mutex_);
  // Only a pass that reads `requested_` after this increment satisfies `wanted`. For example, if
  // `requested_` was 4, then `wanted` is 5, and a pass already running from 4 sets `served_` to
  // only 4.
  const unsigned long long wanted = ++requested_;
  wake_.notify_all();
  return sent_.wait_for(lock, std::chrono::milliseconds(timeout_ms),
                        [&] { return served_ >= wanted && pending_ == 0; });
}

void PgJournal::Work() {
  std::unique_ptr<Outbox> queue;
  std::unique_ptr<PgConnection> server;
  std::unique_lock lock(mutex_);
  while (!stop_) {
    const unsigned long long pass = requested_;
    // The lock is released during the pass, so `Queue` and `WaitSent` do not block while items are
    // being sent.
    lock.unlock();
    const SendReport report = SendAll(queue, server);
    if (reporter_) reporter_(report);
    lock.lock();
    served_ = pass;
    pending_ = report.pending;
    sent_.notify_all();
    // Wakes on a stop, or on a request made after the last pass began.
    const auto woken = [&] { return stop_ || requested_ != served_; };
    // With nothing pending the worker waits for a request; otherwise it also retries after
    // `kRetry`.
    if (report.pending == 0)
      wake_.wait(lock, woken);
    else
      wake_.wait_for(lock, kRetry, woken);
  }
}

SendReport PgJournal::SendAll(std::unique_ptr<Outbox>& queue,
                              std::unique_ptr<PgConnection>& server) {
  std::lock_guard sending(sending_);
  try {
    // The worker opens its queue on first use, so a failure to open it is reported as a failed
    // pass and retried.
    if (!queue) queue = std::make_unique<Outbox>(Name(), OutboxPath(Name()));
    if (server && server->Broken()) server.reset();
    if (!server) {
      auto connected = std::make_unique<PgConnection>(Name());
      connected->Migrate();
      server = std::move(connected);
    }
    while (std::optional<OutboxItem> item = queue->Next()) {
      Send(*server, *item);
      // An item is removed only after its transaction commits; if the process ends in between, the
      // item is sent again on the next pass.
      queue->Remove(item->seq);
    }
    return {};
  } catch (const std::exception& e) {
    // A connection that failed half-way is made afresh next time.
    server.reset();
    // -1 is reported when the queue cannot even be counted.
    int pending = -1;
    try {
      if (queue) pending = queue->Count();
    } catch (const std::exception&) {
    }
    return {pending, e.what()};
  }
}

} // namespace journal
