/*
 * Builds the journal's error text and picks the kind of journal from the setting: a server URL or
 * service name opens PostgreSQL, and an absolute path opens SQLite.
 */
#include "journal/journal.h"
#include "journal/pg_journal.h"
#include "journal/sqlite_journal.h"

namespace journal {

JournalError::JournalError(const std::string& journal, const std::string& reason)
    : std::runtime_error("results journal " + journal + ": " + reason) {}

bool IsServerSetting(const std::string& setting) {
  return setting.starts_with("postgresql://") || setting.starts_with("postgres://") ||
         setting.starts_with("service=");
}

std::unique_ptr<Journal> OpenJournal(const std::string& setting, Access access,
                                     SendReporter reporter) {
  if (IsServerSetting(setting))
    return std::make_unique<PgJournal>(setting, access, std::move(reporter));
  // A relative path is refused, not resolved against the working directory.
  if (!setting.starts_with("/")) throw JournalError(setting, "the path is not absolute");
  return std::make_unique<SqliteJournal>(setting, access);
}

} // namespace journal
