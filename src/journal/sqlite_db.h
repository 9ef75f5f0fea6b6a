// A SQLite connection and its statements, failing with JournalError. Values reach SQL only
// through bound parameters.
#pragma once

#include <sqlite3.h>

#include <optional>
#include <string>

namespace journal {

class SqliteDb;

class Statement {
public:
  Statement(SqliteDb& db, const char* sql);
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement();

  // Parameters are written $1, $2 … and bound in that order.
  Statement& Bind(const std::string& value);
  Statement& Bind(long long value);
  Statement& Bind(int value) { return Bind(static_cast<long long>(value)); }
  Statement& Bind(bool value) { return Bind(value ? 1LL : 0LL); }
  Statement& Bind(const std::optional<int>& value);

  // True while there is a row to read.
  bool Step();
  // Runs a statement that gives no rows.
  void Run();

  std::string Text(int column) const;
  long long Int(int column) const;
  std::optional<int> OptionalInt(int column) const;

private:
  int Index();
  SqliteDb& db_;
  sqlite3_stmt* stmt_ = nullptr;
  int next_ = 1;
};

class SqliteDb {
public:
  // `name` is how errors name the journal.
  SqliteDb(std::string name, const std::string& path, bool read_only);
  SqliteDb(const SqliteDb&) = delete;
  SqliteDb& operator=(const SqliteDb&) = delete;
  ~SqliteDb();

  void Exec(const char* sql);
  // The first column of the first row as a number, or the fallback when there is no row.
  long long Scalar(const char* sql, long long fallback);
  bool HasTable(const char* table);

  [[noreturn]] void Fail(const std::string& what) const;
  const std::string& Name() const { return name_; }
  sqlite3* Handle() { return db_; }

private:
  std::string name_;
  sqlite3* db_ = nullptr;
};

// BEGIN IMMEDIATE … COMMIT; rolled back when left without Commit.
class Transaction {
public:
  explicit Transaction(SqliteDb& db);
  ~Transaction();
  void Commit();

private:
  SqliteDb& db_;
  bool open_ = true;
};

} // namespace journal
