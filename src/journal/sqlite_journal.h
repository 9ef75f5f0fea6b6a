// The journal in one SQLite file.
#pragma once

#include <memory>

#include "journal/journal.h"
#include "journal/machine.h"
#include "journal/sqlite_db.h"

namespace journal {

class SqliteJournal : public Journal {
public:
  // `path` is absolute. For writing the file is made when missing, private (see
  // private_files.h), and brought to the current schema; for reading it must be there, at a
  // schema this program knows, and is never changed.
  SqliteJournal(const std::string& path, Access access);

  std::string Begin(const AttemptStart& start) override;
  void Record(const std::string& attempt_id, const AnswerRecord& answer) override;
  void Finish(const std::string& attempt_id, const Outcome& outcome) override;
  void Abandon(const std::string& attempt_id) override;
  std::vector<Attempt> Attempts(const Filter& filter) override;
  std::vector<Answer> Answers(const Filter& filter) override;
  int Forget(const std::string& participant) override;

private:
  std::unique_ptr<SqliteDb> db_;
  Machine here_;
};

// Brings an open journal (or the tables of a server's queue) to the current schema, or
// refuses one that is newer or holds tables of something else.
void MigrateSqlite(SqliteDb& db);

} // namespace journal
