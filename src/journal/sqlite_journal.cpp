/*
 * Keeps the journal in one SQLite file. Opening for writing makes the file private, switches it to
 * WAL and brings its tables to the current schema. Opening for reading accepts only a journal at
 * exactly that schema. Writes bind their values to the shared statements of schema.h, using one
 * transaction where several rows must land together. Reads run the three selects with the same
 * filter and hand the rows to schema.h to be joined, sorted and trimmed.
 */
#include "journal/sqlite_journal.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "journal/clock.h"
#include "journal/private_files.h"
#include "journal/schema.h"
#include "journal/uuid.h"

namespace journal {
namespace {

// Durability. The journal runs in WAL mode with synchronous=NORMAL: a transaction is in the
// WAL file when COMMIT returns, so a crash or kill -9 of the program at any later moment
// keeps it (the kernel holds the written pages); only a power cut or a crash of the system
// can lose commits not yet synced. That is enough for an answer. The finish of an attempt is
// committed with synchronous=FULL, which syncs the WAL, and with it every earlier answer of
// the attempt, before COMMIT returns: a power cut after the result is shown loses nothing.
void SetPragma(SqliteDb& db, const char* sql) {
  db.Exec(sql);
}

// Raises synchronous for its scope and sets it back to NORMAL when the scope is left, even by an
// exception; any error there is ignored because a destructor cannot throw.
class FullSync {
public:
  explicit FullSync(SqliteDb& db) : db_(db) { SetPragma(db_, "PRAGMA synchronous = FULL"); }
  ~FullSync() {
    sqlite3_exec(db_.Handle(), "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
  }

private:
  SqliteDb& db_;
};

std::unique_ptr<SqliteDb> OpenForWriting(const std::string& path) {
  if (std::string why = CreatePrivateFile(path); !why.empty()) throw JournalError(path, why);
  auto db = std::make_unique<SqliteDb>(path, path, false);
  {
    Statement mode(*db, "PRAGMA journal_mode = WAL");
    if (!mode.Step() || mode.Text(0) != "wal") db->Fail("cannot switch to WAL");
  }
  SetPragma(*db, "PRAGMA synchronous = NORMAL");
  MigrateSqlite(*db);
  for (const char* companion : {"-wal", "-shm"})
    if (std::string why = MakeCompanionPrivate(path + companion); !why.empty())
      throw JournalError(path, why);
  return db;
}

std::unique_ptr<SqliteDb> OpenForReading(const std::string& path) {
  // The stat runs first so that a missing or unreachable file fails with the system's reason, such
  // as no such file.
  struct stat info {};
  if (stat(path.c_str(), &info) != 0)
    throw JournalError(path, std::string("cannot open: ") + std::strerror(errno));
  auto db = std::make_unique<SqliteDb>(path, path, true);
  SetPragma(*db, "PRAGMA query_only = 1");
  if (!db->HasTable("schema_version")) throw JournalError(path, "it is not a results journal");
  const long long version = db->Scalar("SELECT max(version) FROM schema_version", 0);
  RefuseNewer(path, version);
  // An older journal is not brought up to date here, since reading never writes.
  if (version < kSchemaVersion)
    throw JournalError(path, "its schema version " + std::to_string(version) +
                                 " is older: open it for writing once to bring it up to date");
  return db;
}

} // namespace

void MigrateSqlite(SqliteDb& db) {
  // BEGIN IMMEDIATE takes the write lock before the version is read, so two programs opening the
  // same new file cannot both run the creation script.
  Transaction transaction(db);
  long long version = 0;
  if (db.HasTable("schema_version")) {
    version = db.Scalar("SELECT max(version) FROM schema_version", 0);
  } else if (db.Scalar("SELECT count(*) FROM sqlite_master", 0) != 0) {
    throw JournalError(db.Name(), "it is not a results journal");
  }
  RefuseNewer(db.Name(), version);
  // Returning here leaves the transaction uncommitted; its destructor rolls back, and nothing was
  // written.
  if (version == kSchemaVersion) return;
  // Example: a new file at version 0, with kSchemaVersion 1, runs MigrationFrom(0), the create
  // script, once, then records version 1 as the only row.
  for (long long from = version; from < kSchemaVersion; ++from)
    db.Exec(MigrationFrom(int(from)));
  db.Exec("DELETE FROM schema_version");
  Statement(db, "INSERT INTO schema_version (version) VALUES ($1)").Bind(kSchemaVersion).Run();
  transaction.Commit();
}

SqliteJournal::SqliteJournal(const std::string& path, Access access)
    : Journal(path), db_(access == Access::kWrite ? OpenForWriting(path) : OpenForReading(path)),
      here_(ThisMachine()) {}

std::string SqliteJournal::Begin(const AttemptStart& start) {
  CheckTexts(Name(), start);
  const std::string id = NewUuid();
  Statement(*db_, kInsertAttempt)
      .Bind(id)
      .Bind(start.participant)
      .Bind(start.host)
      .Bind(start.questionnaire)
      .Bind(start.questionnaire_sha256)
      .Bind(start.test)
      .Bind(IsoNow())
      .Bind(ProcessId())
      .Bind(here_.boot_id)
      .Run();
  return id;
}

void SqliteJournal::Record(const std::string& attempt_id, const AnswerRecord& answer) {
  CheckTexts(Name(), answer);
  // The answer and its options commit together; a repeated answer hits the keys of both tables and
  // leaves every row as first recorded.
  Transaction transaction(*db_);
  Statement(*db_, kInsertAnswer)
      .Bind(attempt_id)
      .Bind(answer.number)
      .Bind(answer.question)
      .Bind(answer.score)
      .Bind(IsoNow())
      .Run();
  int position = 0;
  for (const Option& option : answer.options)
    Statement(*db_, kInsertOption)
        .Bind(attempt_id)
        .Bind(answer.number)
        .Bind(++position)
        .Bind(option.text)
        .Bind(option.score)
        .Bind(option.chosen)
        .Run();
  transaction.Commit();
}

void SqliteJournal::Finish(const std::string& attempt_id, const Outcome& outcome) {
  CheckTexts(Name(), outcome);
  // Declared before the transaction, so COMMIT runs under FULL and the transaction ends before
  // synchronous goes back to NORMAL.
  FullSync full(*db_);
  Transaction transaction(*db_);
  Statement(*db_, kFinish)
      .Bind(attempt_id)
      .Bind(IsoNow())
      .Bind(outcome.total)
      .Bind(outcome.result_number)
      .Bind(outcome.result_title)
      .Run();
  // Zero changed rows means the attempt is unknown, already finished or abandoned; throwing here
  // leaves the transaction to roll back.
  if (sqlite3_changes(db_->Handle()) != 1)
    throw JournalError(Name(), "the attempt to finish is not in progress");
  transaction.Commit();
}

void SqliteJournal::Abandon(const std::string& attempt_id) {
  Statement(*db_, kAbandon).Bind(attempt_id).Bind(IsoNow()).Run();
}

std::vector<Attempt> SqliteJournal::Attempts(const Filter& filter) {
  CheckFilter(Name(), filter);
  std::vector<Attempt> attempts;
  Statement select(*db_, kSelectAttempts);
  select.Bind(filter.test).Bind(filter.participant);
  while (select.Step())
    attempts.push_back(AttemptFromRow(select, here_));
  return OldestFirstSince(std::move(attempts), filter.since);
}

std::vector<Answer> SqliteJournal::Answers(const Filter& filter) {
  // The attempts' select runs first, so `since` and the order come from it. The answers' select is
  // filtered only by test and participant, and AnswersOf drops the rest.
  const std::vector<Attempt> attempts = Attempts(filter);
  std::vector<Answer> answers;
  Statement select(*db_, kSelectAnswers);
  select.Bind(filter.test).Bind(filter.participant);
  while (select.Step())
    answers.push_back(AnswerFromRow(select));
  // The pointers are taken only after the vector has stopped growing, so they stay valid; an
  // option whose answer was not selected finds no key and is skipped.
  std::map<std::pair<std::string, int>, Answer*> byKey;
  for (Answer& a : answers)
    byKey[{a.attempt_id, a.number}] = &a;
  Statement options(*db_, kSelectOptions);
  options.Bind(filter.test).Bind(filter.participant);
  while (options.Step())
    AddOption(byKey, options);
  return AnswersOf(attempts, std::move(answers));
}

int SqliteJournal::Forget(const std::string& participant) {
  // What is erased is overwritten in the file, and the WAL that still holds it is emptied.
  SetPragma(*db_, "PRAGMA secure_delete = ON");
  Transaction transaction(*db_);
  Statement(*db_, kForgetOptions).Bind(participant).Run();
  Statement(*db_, kForgetAnswers).Bind(participant).Run();
  Statement(*db_, kForgetAttempts).Bind(participant).Run();
  // Read after the last delete, so this counts the participant's attempts, not their answers or
  // options.
  const int forgotten = sqlite3_changes(db_->Handle());
  transaction.Commit();
  // After the commit, the checkpoint copies the WAL into the file and truncates it.
  SetPragma(*db_, "PRAGMA wal_checkpoint(TRUNCATE)");
  return forgotten;
}

} // namespace journal
