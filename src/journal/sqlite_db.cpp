/*
 * Wraps the SQLite C API so that each failure becomes a JournalError naming the journal. A
 * Statement prepares on a SqliteDb, binds values to $1, $2 … in call order, then steps through
 * rows or runs to the end. A Transaction takes the write lock in its constructor and rolls back
 * unless Commit succeeds.
 */
#include "journal/sqlite_db.h"

#include "journal/journal.h"

namespace journal {

SqliteDb::SqliteDb(std::string name, const std::string& path, bool read_only)
    : name_(std::move(name)) {
  // NOFOLLOW refuses a path that is a symbolic link; with no CREATE flag, a missing file is an
  // error, not a new file.
  const int flags = (read_only ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) |
                    SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW;
  // On failure SQLite may still hand back a handle that holds the message; the message is read,
  // then the handle is closed, so db_ is null when the constructor throws.
  if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw JournalError(name_, "cannot open: " + why);
  }
  sqlite3_extended_result_codes(db_, 1);
  // Another copy of anketa writing the same shared journal holds it for a moment at most.
  sqlite3_busy_timeout(db_, 2000);
}

SqliteDb::~SqliteDb() {
  sqlite3_close(db_);
}

void SqliteDb::Fail(const std::string& what) const {
  throw JournalError(name_, what + ": " + sqlite3_errmsg(db_));
}

void SqliteDb::Exec(const char* sql) {
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail("cannot write");
}

long long SqliteDb::Scalar(const char* sql, long long fallback) {
  Statement statement(*this, sql);
  return statement.Step() ? statement.Int(0) : fallback;
}

bool SqliteDb::HasTable(const char* table) {
  Statement statement(*this, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = $1");
  return statement.Bind(std::string(table)).Step();
}

Statement::Statement(SqliteDb& db, const char* sql) : db_(db) {
  if (sqlite3_prepare_v2(db.Handle(), sql, -1, &stmt_, nullptr) != SQLITE_OK)
    db.Fail("cannot read");
}

Statement::~Statement() {
  sqlite3_finalize(stmt_);
}

// SQLite takes "$1" for a name, numbered where it first appears; the statements are shared
// with PostgreSQL, for which it is the first parameter. So "$n" is found by its name.
int Statement::Index() {
  // Each Bind takes the next number: the third call asks for "$3", whatever index SQLite gave it,
  // and a number absent from the SQL fails.
  std::string name = "$";
  name += std::to_string(next_++);
  const int index = sqlite3_bind_parameter_index(stmt_, name.c_str());
  if (index == 0) db_.Fail("no parameter " + name);
  return index;
}

Statement& Statement::Bind(const std::string& value) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so a temporary string, as in HasTable, may end
  // right after the call.
  if (sqlite3_bind_text(stmt_, Index(), value.data(), int(value.size()), SQLITE_TRANSIENT) !=
      SQLITE_OK)
    db_.Fail("cannot bind a value");
  return *this;
}

Statement& Statement::Bind(long long value) {
  if (sqlite3_bind_int64(stmt_, Index(), value) != SQLITE_OK) db_.Fail("cannot bind a value");
  return *this;
}

Statement& Statement::Bind(const std::optional<int>& value) {
  if (value) return Bind(*value);
  if (sqlite3_bind_null(stmt_, Index()) != SQLITE_OK) db_.Fail("cannot bind a value");
  return *this;
}

bool Statement::Step() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  // Fail never returns; the message tells a failed read from a failed write by whether the
  // statement changes the database.
  db_.Fail(sqlite3_stmt_readonly(stmt_) ? "cannot read" : "cannot write");
}

void Statement::Run() {
  while (Step()) {
  }
}

std::string Statement::Text(int column) const {
  // A NULL column gives a null pointer and so an empty string, as for an unfinished attempt's
  // ended; the text is fetched before its byte count.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  return text ? std::string(text, size_t(sqlite3_column_bytes(stmt_, column))) : std::string();
}

long long Statement::Int(int column) const {
  return sqlite3_column_int64(stmt_, column);
}

std::optional<int> Statement::OptionalInt(int column) const {
  if (sqlite3_column_type(stmt_, column) == SQLITE_NULL) return std::nullopt;
  return sqlite3_column_int(stmt_, column);
}

Transaction::Transaction(SqliteDb& db) : db_(db) {
  db_.Exec("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
  // A destructor cannot throw, so a failed rollback is ignored. If COMMIT itself fails, open_
  // stays true and this rolls back.
  if (open_) sqlite3_exec(db_.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::Commit() {
  db_.Exec("COMMIT");
  open_ = false;
}

} // namespace journal
