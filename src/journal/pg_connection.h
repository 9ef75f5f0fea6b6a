// A connection to the PostgreSQL server of a journal, failing with JournalError. Values reach
// SQL only as parameters of PQexecParams.
#pragma once

#include <libpq-fe.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace journal {

// One row of a result, read like a SQLite statement's row.
class PgRow {
public:
  PgRow(const PGresult* result, int row) : result_(result), row_(row) {}
  std::string Text(int column) const;
  long long Int(int column) const;
  std::optional<int> OptionalInt(int column) const;

private:
  const PGresult* result_;
  int row_;
};

using PgResult = std::unique_ptr<PGresult, decltype(&PQclear)>;

class PgConnection {
public:
  // Connects as libpq is told by the setting, its service and password files and the
  // environment; the setting itself must hold no password.
  explicit PgConnection(const std::string& setting);
  PgConnection(const PgConnection&) = delete;
  PgConnection& operator=(const PgConnection&) = delete;
  ~PgConnection();

  PgResult Exec(const char* sql, const std::vector<std::string>& params = {});
  // Several statements without parameters.
  void Script(const char* sql);
  // BEGIN, the work, COMMIT; rolled back when the work throws.
  template <class Work> void Transact(Work work) {
    Exec("BEGIN");
    try {
      work();
      Exec("COMMIT");
    } catch (...) {
      Rollback();
      throw;
    }
  }
  bool Broken() const;

  // Brings the server's tables to the current schema (creating them on first use), or
  // refuses a newer one.
  void Migrate();
  // Refuses a server without the journal's tables, or with newer ones.
  void CheckSchema();

private:
  [[noreturn]] void Fail(const std::string& why) const;
  void Rollback();
  std::string setting_;
  PGconn* conn_ = nullptr;
};

// Throws when the setting carries a password or is no connection string libpq reads.
void RefusePassword(const std::string& setting);

} // namespace journal
