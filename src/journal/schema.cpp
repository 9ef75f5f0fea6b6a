/*
 * Holds what both journal back ends share: the script that creates the tables, the SQL text of
 * every write, select and erase, and helpers run around them. Texts are checked as UTF-8 without
 * NUL before they are bound. Rows read back are ordered and trimmed here rather than in SQL, so
 * the filter's `since` and the attempts' order apply the same way to attempts and to their
 * answers.
 */
#include "journal/schema.h"

#include "journal/utf8.h"

namespace journal {
namespace {

constexpr const char* kCreate = R"(
CREATE TABLE schema_version (version INTEGER NOT NULL);
CREATE TABLE attempts (
  id TEXT PRIMARY KEY,
  participant TEXT NOT NULL,
  host TEXT NOT NULL,
  questionnaire TEXT NOT NULL,
  questionnaire_sha256 TEXT NOT NULL,
  test TEXT NOT NULL,
  started TEXT NOT NULL,
  ended TEXT,
  state TEXT NOT NULL,
  total INTEGER,
  result_number INTEGER,
  result_title TEXT,
  pid INTEGER NOT NULL,
  boot_id TEXT NOT NULL
);
CREATE INDEX attempts_participant ON attempts (participant);
CREATE TABLE answers (
  attempt_id TEXT NOT NULL,
  number INTEGER NOT NULL,
  question TEXT NOT NULL,
  score INTEGER NOT NULL,
  answered TEXT NOT NULL,
  PRIMARY KEY (attempt_id, number)
);
CREATE TABLE options (
  attempt_id TEXT NOT NULL,
  number INTEGER NOT NULL,
  position INTEGER NOT NULL,
  text TEXT NOT NULL,
  score INTEGER NOT NULL,
  chosen INTEGER NOT NULL,
  PRIMARY KEY (attempt_id, number, position)
);
)";

void CheckText(const std::string& journal, const std::string& text) {
  // NUL is valid UTF-8 but no text column of a server takes it.
  if (!IsUtf8(text) || text.find('\0') != std::string::npos)
    throw JournalError(journal, "a text to record is not UTF-8 text");
}

} // namespace

// Only version 0 has a script; any other version gives nullptr, so a caller steps from its version
// up to kSchemaVersion (1 here) and runs one script per step.
const char* MigrationFrom(int version) {
  return version == 0 ? kCreate : nullptr;
}

void RefuseNewer(const std::string& journal, long long version) {
  if (version > kSchemaVersion)
    throw JournalError(journal, "its schema version " + std::to_string(version) +
                                    " is newer than this anketa knows (" +
                                    std::to_string(kSchemaVersion) + ")");
}

// The state is written as a literal, so $8 and $9 are pid and boot_id; a repeated id leaves the
// first row as it was.
const char* const kInsertAttempt =
    "INSERT INTO attempts (id, participant, host, questionnaire, questionnaire_sha256, test, "
    "started, state, pid, boot_id) VALUES ($1, $2, $3, $4, $5, $6, $7, 'in progress', $8, $9) "
    "ON CONFLICT DO NOTHING";
const char* const kInsertAnswer =
    "INSERT INTO answers (attempt_id, number, question, score, answered) "
    "VALUES ($1, $2, $3, $4, $5) ON CONFLICT DO NOTHING";
const char* const kInsertOption =
    "INSERT INTO options (attempt_id, number, position, text, score, chosen) "
    "VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT DO NOTHING";
// Both updates match only an attempt still in progress, so a second finish or abandon changes no
// row; Finish counts the changed rows to tell.
const char* const kFinish =
    "UPDATE attempts SET state = 'finished', ended = $2, total = $3, result_number = $4, "
    "result_title = $5 WHERE id = $1 AND state = 'in progress'";
const char* const kAbandon =
    "UPDATE attempts SET state = 'abandoned', ended = $2 WHERE id = $1 AND state = 'in progress'";

// An empty test or participant makes its half true for every row; each name appears twice yet
// stays one parameter per number.
#define ATTEMPT_WHERE "($1 = '' OR t.test = $1) AND ($2 = '' OR t.participant = $2)"
const char* const kSelectAttempts =
    "SELECT t.id, t.participant, t.host, t.questionnaire, t.questionnaire_sha256, t.test, "
    "t.started, t.ended, t.state, t.total, t.result_number, t.result_title, t.pid, t.boot_id "
    "FROM attempts t WHERE " ATTEMPT_WHERE " ORDER BY t.started, t.id";
const char* const kSelectAnswers =
    "SELECT a.attempt_id, a.number, a.question, a.score, a.answered FROM answers a "
    "JOIN attempts t ON t.id = a.attempt_id WHERE " ATTEMPT_WHERE
    " ORDER BY a.attempt_id, a.number";
const char* const kSelectOptions =
    "SELECT o.attempt_id, o.number, o.position, o.text, o.score, o.chosen FROM options o "
    "JOIN attempts t ON t.id = o.attempt_id WHERE " ATTEMPT_WHERE
    " ORDER BY o.attempt_id, o.number, o.position";
#undef ATTEMPT_WHERE

// Options and answers go first because they find the participant's attempts through the attempts
// table; erasing the attempts first would leave those rows unmatched.
const char* const kForgetOptions =
    "DELETE FROM options WHERE attempt_id IN (SELECT id FROM attempts WHERE participant = $1)";
const char* const kForgetAnswers =
    "DELETE FROM answers WHERE attempt_id IN (SELECT id FROM attempts WHERE participant = $1)";
const char* const kForgetAttempts = "DELETE FROM attempts WHERE participant = $1";

std::vector<Attempt> OldestFirstSince(std::vector<Attempt> attempts, const std::string& since) {
  // An attempt whose start does not parse counts as time 0: it sorts first and is dropped by any
  // `since`. The stable sort keeps the select's order (start text, then id) among equal times.
  auto when = [](const Attempt& a) { return ParseIsoTime(a.started).value_or(0); };
  std::stable_sort(attempts.begin(), attempts.end(),
                   [&](const Attempt& a, const Attempt& b) { return when(a) < when(b); });
  if (!since.empty()) {
    // Dereferenced without a check: CheckFilter must have accepted `since` first.
    const std::time_t from = *ParseIsoTime(since);
    std::erase_if(attempts, [&](const Attempt& a) { return when(a) < from; });
  }
  return attempts;
}

std::vector<Answer> AnswersOf(const std::vector<Attempt>& attempts, std::vector<Answer> answers) {
  // Each kept attempt's index in the given order; emplace keeps the first index if an id repeats.
  std::map<std::string, size_t> order;
  for (const Attempt& a : attempts)
    order.emplace(a.id, order.size());
  std::erase_if(answers, [&](const Answer& a) { return !order.count(a.attempt_id); });
  // Example: attempts kept as B then A give order B:0, A:1, and answers (A,2), (B,1), (A,1) come
  // out as (B,1), (A,1), (A,2). After the erase every id is in the map, so order[] adds nothing.
  std::stable_sort(answers.begin(), answers.end(), [&](const Answer& a, const Answer& b) {
    return std::pair(order[a.attempt_id], a.number) < std::pair(order[b.attempt_id], b.number);
  });
  return answers;
}

void CheckFilter(const std::string& journal, const Filter& filter) {
  if (!filter.since.empty() && !ParseIsoTime(filter.since))
    throw JournalError(journal, "\"" + filter.since +
                                    "\" is no date (write 2024-05-01 or 2024-05-01T10:00)");
}

void CheckTexts(const std::string& journal, const AttemptStart& start) {
  for (const std::string* text : {&start.participant, &start.host, &start.questionnaire,
                                  &start.questionnaire_sha256, &start.test})
    CheckText(journal, *text);
}

void CheckTexts(const std::string& journal, const AnswerRecord& answer) {
  CheckText(journal, answer.question);
  for (const Option& option : answer.options)
    CheckText(journal, option.text);
}

void CheckTexts(const std::string& journal, const Outcome& outcome) {
  CheckText(journal, outcome.result_title);
}

} // namespace journal
