// The local queue of a server journal: what is to be sent, committed on this machine first so
// that a server that is slow, down or unreachable loses nothing. It lives in a private SQLite
// file of the user ($XDG_DATA_HOME/anketa/, else ~/.local/share/anketa/), one per server
// setting. What the server has acknowledged leaves it.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "journal/sqlite_db.h"

namespace journal {

// An item's fields are the parameters of the statements that send it (see schema.h):
// "begin" kInsertAttempt; "answer" kInsertAnswer then (text, score, chosen) of each option;
// "finish" kFinish; "abandon" kAbandon.
struct OutboxItem {
  long long seq = 0;
  std::string kind;
  std::vector<std::string> fields;
};

class Outbox {
public:
  // `journal` names the server journal in errors.
  Outbox(const std::string& journal, const std::string& path);

  // Committed when it returns; `flush` also syncs it to the disk.
  void Put(const std::string& kind, const std::vector<std::string>& fields, bool flush);
  std::optional<OutboxItem> Next();
  void Remove(long long seq);
  int Count();
  // Drops the items of the attempts named and of those the participant began.
  void Forget(const std::string& participant, const std::set<std::string>& attempt_ids);

private:
  std::unique_ptr<SqliteDb> db_;
};

// The queue's file for a server setting.
std::string OutboxPath(const std::string& setting);

} // namespace journal
