#include "journal/pg_connection.h"

#include <cstdlib>

#include "journal/journal.h"
#include "journal/schema.h"

namespace journal {
namespace {

// The first line of a libpq message, without its trailing newline.
std::string FirstLine(const char* message) {
  std::string text = message ? message : "";
  text = text.substr(0, text.find('\n'));
  return text.empty() ? "unknown failure" : text;
}

// Any number that every copy of anketa takes as the lock on creating the tables.
constexpr const char* kSchemaLock = "SELECT pg_advisory_xact_lock(2026026)";

} // namespace

std::string PgRow::Text(int column) const {
  return PQgetvalue(result_, row_, column);
}

long long PgRow::Int(int column) const {
  return std::atoll(PQgetvalue(result_, row_, column));
}

std::optional<int> PgRow::OptionalInt(int column) const {
  if (PQgetisnull(result_, row_, column)) return std::nullopt;
  return int(Int(column));
}

void RefusePassword(const std::string& setting) {
  char* error = nullptr;
  PQconninfoOption* options = PQconninfoParse(setting.c_str(), &error);
  if (!options) {
    const std::string why = FirstLine(error);
    PQfreemem(error);
    throw JournalError(setting, "not a connection string libpq reads: " + why);
  }
  bool password = false;
  for (PQconninfoOption* o = options; o->keyword; ++o)
    if (std::string(o->keyword) == "password" && o->val && *o->val) password = true;
  PQconninfoFree(options);
  // A password in the settings file would be readable by whoever reads that file; libpq has
  // safer places for it.
  if (password)
    // The setting is not repeated in the message, since it holds the password.
    throw JournalError("on the server", "the setting holds a password: put it in ~/.pgpass or "
                                        "the service file (~/.pg_service.conf) instead");
}

PgConnection::PgConnection(const std::string& setting) : setting_(setting) {
  RefusePassword(setting);
  // A server that does not answer, or a network that went silent, is given up after a while
  // rather than holding the sending thread for good (what the setting says comes after
  // these and wins).
  const char* keywords[] = {"connect_timeout",
                            "keepalives_idle",
                            "keepalives_interval",
                            "keepalives_count",
                            "tcp_user_timeout",
                            "application_name",
                            "dbname",
                            nullptr};
  const char* values[] = {"10", "30", "10", "3", "30000", "anketa", setting.c_str(), nullptr};
  conn_ = PQconnectdbParams(keywords, values, 1);
  if (!conn_) throw JournalError(setting_, "cannot connect: out of memory");
  if (PQstatus(conn_) != CONNECTION_OK) {
    // The destructor does not run for a constructor that throws: the connection goes here.
    std::string why = "cannot connect: " + FirstLine(PQerrorMessage(conn_));
    PQfinish(conn_);
    conn_ = nullptr;
    Fail(why);
  }
  PQsetClientEncoding(conn_, "UTF8");
}

PgConnection::~PgConnection() {
  PQfinish(conn_);
}

void PgConnection::Fail(const std::string& why) const {
  throw JournalError(setting_, why);
}

bool PgConnection::Broken() const {
  return PQstatus(conn_) != CONNECTION_OK;
}

PgResult PgConnection::Exec(const char* sql, const std::vector<std::string>& params) {
  std::vector<const char*> values;
  for (const std::string& p : params)
    values.push_back(p.c_str());
  PgResult result(
      PQexecParams(conn_, sql, int(values.size()), nullptr, values.data(), nullptr, nullptr, 0),
      &PQclear);
  const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
    // The primary message only: its detail may quote the values of a row.
    const char* primary =
        result ? PQresultErrorField(result.get(), PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    Fail("the server refused: " + FirstLine(primary ? primary : PQerrorMessage(conn_)));
  }
  return result;
}

void PgConnection::Script(const char* sql) {
  PgResult result(PQexec(conn_, sql), &PQclear);
  if (!result || PQresultStatus(result.get()) != PGRES_COMMAND_OK) {
    const char* primary =
        result ? PQresultErrorField(result.get(), PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    Fail("the server refused: " + FirstLine(primary ? primary : PQerrorMessage(conn_)));
  }
}

void PgConnection::Rollback() {
  PQclear(PQexec(conn_, "ROLLBACK"));
}

void PgConnection::Migrate() {
  Transact([&] {
    Exec(kSchemaLock);
    long long version = 0;
    if (!PQgetisnull(Exec("SELECT to_regclass('schema_version')").get(), 0, 0))
      version = PgRow(Exec("SELECT coalesce(max(version), 0) FROM schema_version").get(), 0).Int(0);
    RefuseNewer(setting_, version);
    for (long long from = version; from < kSchemaVersion; ++from)
      Script(MigrationFrom(int(from)));
    if (version < kSchemaVersion) {
      Exec("DELETE FROM schema_version");
      Exec("INSERT INTO schema_version (version) VALUES ($1)", {std::to_string(kSchemaVersion)});
    }
  });
}

void PgConnection::CheckSchema() {
  if (PQgetisnull(Exec("SELECT to_regclass('schema_version')").get(), 0, 0))
    Fail("the server holds no results journal yet");
  RefuseNewer(setting_,
              PgRow(Exec("SELECT coalesce(max(version), 0) FROM schema_version").get(), 0).Int(0));
}

} // namespace journal
