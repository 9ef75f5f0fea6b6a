/*
 * Keeps a local SQLite queue of journal items waiting for the server. Put appends an item, Next
 * reads the oldest, Remove drops it once sent, and Forget erases a participant's items. Each item
 * stores its kind, its attempt id and all its fields packed as length-prefixed strings.
 */
#include "journal/outbox.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "journal/journal.h"
#include "journal/private_files.h"
#include "journal/sha256.h"

namespace journal {
namespace {

// seq grows with each insert, so ordering by it gives the sending order, and AUTOINCREMENT keeps a
// removed seq from being reused.
constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS outbox (seq INTEGER PRIMARY KEY AUTOINCREMENT, "
    "kind TEXT NOT NULL, attempt_id TEXT NOT NULL, body BLOB NOT NULL)";
constexpr int kOutboxVersion = 1;

// Fields as "<length>:<bytes>" one after the other: any bytes survive.
std::string Pack(const std::vector<std::string>& fields) {
  std::string body;
  // ["a1", "x:y"] packs as "2:a13:x:y"; a colon inside a field does no harm, because the field's
  // length is read first.
  for (const std::string& field : fields)
    body += std::to_string(field.size()) + ":" + field;
  return body;
}

std::vector<std::string> Unpack(const std::string& body) {
  std::vector<std::string> fields;
  size_t at = 0;
  while (at < body.size()) {
    const size_t colon = body.find(':', at);
    if (colon == std::string::npos) break;
    // strtoull stops at the colon; a malformed or truncated body ends the list early instead of
    // failing.
    const size_t length = std::strtoull(body.c_str() + at, nullptr, 10);
    if (length > body.size() - colon - 1) break;
    fields.push_back(body.substr(colon + 1, length));
    at = colon + 1 + length;
  }
  return fields;
}

std::string DataHome() {
  // Only an absolute XDG_DATA_HOME or HOME is taken; otherwise the home from the password database
  // is used, and failing that "/".
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return xdg;
  const char* home = std::getenv("HOME");
  if (!home || home[0] != '/') {
    const passwd* user = getpwuid(getuid());
    home = user ? user->pw_dir : "/";
  }
  return std::string(home) + "/.local/share";
}

} // namespace

std::string OutboxPath(const std::string& setting) {
  return DataHome() + "/anketa/queue-" + Sha256Hex(setting).substr(0, 16) + ".sqlite";
}

Outbox::Outbox(const std::string& journal, const std::string& path) {
  const std::string name = journal + " (its queue " + path + ")";
  if (std::string why = CreatePrivateFile(path); !why.empty()) throw JournalError(name, why);
  db_ = std::make_unique<SqliteDb>(name, path, false);
  db_->Exec("PRAGMA journal_mode = WAL");
  // See sqlite_journal.cpp: a commit in the WAL survives a crash of the program.
  db_->Exec("PRAGMA synchronous = NORMAL");
  Transaction transaction(*db_);
  const long long version = db_->Scalar("PRAGMA user_version", 0);
  // A queue whose version is newer than this code knows is refused rather than misread.
  if (version > kOutboxVersion) throw JournalError(name, "the queue was written by a newer anketa");
  db_->Exec(kCreate);
  db_->Exec("PRAGMA user_version = 1");
  transaction.Commit();
  for (const char* companion : {"-wal", "-shm"})
    if (std::string why = MakeCompanionPrivate(path + companion); !why.empty())
      throw JournalError(name, why);
}

void Outbox::Put(const std::string& kind, const std::vector<std::string>& fields, bool flush) {
  // A flushed item is synced fully to the disk, and synchronous is set back to NORMAL on every
  // path, including a throw.
  if (flush) db_->Exec("PRAGMA synchronous = FULL");
  try {
    Statement(*db_, "INSERT INTO outbox (kind, attempt_id, body) VALUES ($1, $2, $3)")
        .Bind(kind)
        .Bind(fields.at(0))
        .Bind(Pack(fields))
        .Run();
  } catch (...) {
    if (flush) db_->Exec("PRAGMA synchronous = NORMAL");
    throw;
  }
  if (flush) db_->Exec("PRAGMA synchronous = NORMAL");
}

std::optional<OutboxItem> Outbox::Next() {
  Statement next(*db_, "SELECT seq, kind, body FROM outbox ORDER BY seq LIMIT 1");
  if (!next.Step()) return std::nullopt;
  return OutboxItem{next.Int(0), next.Text(1), Unpack(next.Text(2))};
}

void Outbox::Remove(long long seq) {
  Statement(*db_, "DELETE FROM outbox WHERE seq = $1").Bind(seq).Run();
}

int Outbox::Count() {
  return int(db_->Scalar("SELECT count(*) FROM outbox", 0));
}

void Outbox::Forget(const std::string& participant, const std::set<std::string>& attempt_ids) {
  std::set<std::string> ids = attempt_ids;
  Statement begun(*db_, "SELECT body FROM outbox WHERE kind = 'begin'");
  while (begun.Step()) {
    const std::vector<std::string> fields = Unpack(begun.Text(0));
    // This also catches attempts still only in the queue: the second field of a begin item's body
    // is the participant.
    if (fields.size() > 1 && fields[1] == participant) ids.insert(fields[0]);
  }
  // secure_delete overwrites freed pages, and the TRUNCATE checkpoint empties the WAL, so the
  // erased items leave no copy in the files.
  db_->Exec("PRAGMA secure_delete = ON");
  Transaction transaction(*db_);
  for (const std::string& id : ids)
    Statement(*db_, "DELETE FROM outbox WHERE attempt_id = $1").Bind(id).Run();
  transaction.Commit();
  db_->Exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

} // namespace journal
