// The journal's tables and the statements on them, the same for SQLite and PostgreSQL:
// parameters are written $1, $2 … and both read them in that order.
//
// attempts  one row per test taken, keyed by its UUID
// answers   one row per question answered, keyed by attempt and question number
// options   one row per option of an answered question, keyed by answer and position (from 1)
// schema_version  one row: the version the tables are at
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "journal/clock.h"
#include "journal/journal.h"
#include "journal/machine.h"

namespace journal {

inline constexpr int kSchemaVersion = 1;

// The script that brings a journal at `version` to `version + 1`; the script for 0 creates
// it. A later version adds its step here and raises kSchemaVersion.
const char* MigrationFrom(int version);
// Throws when a journal's tables are newer than this program knows.
void RefuseNewer(const std::string& journal, long long version);

// Re-recording a question, re-beginning an attempt: nothing changes (a server may be sent
// the same item twice).
extern const char* const kInsertAttempt; // id, participant, host, questionnaire, sha256,
                                         // test, started, pid, boot_id
extern const char* const kInsertAnswer;  // attempt_id, number, question, score, answered
extern const char* const kInsertOption;  // attempt_id, number, position, text, score, chosen
extern const char* const kFinish;        // id, ended, total, result_number, result_title
extern const char* const kAbandon;       // id, ended
// Filtered by test and participant ("" for any): $1 test, $2 participant.
extern const char* const kSelectAttempts;
extern const char* const kSelectAnswers;
extern const char* const kSelectOptions;
// $1 participant.
extern const char* const kForgetOptions;
extern const char* const kForgetAnswers;
extern const char* const kForgetAttempts;

// Rows of the three selects, read through any row type with Text, Int and OptionalInt.
template <class Row> Attempt AttemptFromRow(const Row& row, const Machine& here) {
  Attempt a;
  a.id = row.Text(0);
  a.participant = row.Text(1);
  a.host = row.Text(2);
  a.questionnaire = row.Text(3);
  a.questionnaire_sha256 = row.Text(4);
  a.test = row.Text(5);
  a.started = row.Text(6);
  a.ended = row.Text(7);
  a.total = row.OptionalInt(9);
  a.result_number = row.OptionalInt(10);
  a.result_title = row.Text(11);
  a.pid = row.Int(12);
  a.boot_id = row.Text(13);
  a.state = StateAsRead(row.Text(8), a.host, a.boot_id, a.pid, here);
  return a;
}

template <class Row> Answer AnswerFromRow(const Row& row) {
  return {row.Text(0), int(row.Int(1)), row.Text(2), {}, int(row.Int(3)), row.Text(4)};
}

// The options' rows go to their answers (attempt_id, number, position, text, score, chosen).
template <class Row>
void AddOption(std::map<std::pair<std::string, int>, Answer*>& answers, const Row& row) {
  auto found = answers.find({row.Text(0), int(row.Int(1))});
  if (found != answers.end())
    found->second->options.push_back({row.Text(3), int(row.Int(4)), row.Int(5) != 0});
}

// Attempts as selected, oldest first by their real time, then cut by the `since` of the
// filter (already checked to be a time).
std::vector<Attempt> OldestFirstSince(std::vector<Attempt> attempts, const std::string& since);
// The answers of the attempts kept, in the attempts' order.
std::vector<Answer> AnswersOf(const std::vector<Attempt>& attempts, std::vector<Answer> answers);
// Throws when the filter's `since` is no date or time.
void CheckFilter(const std::string& journal, const Filter& filter);
// Throws when a text to be stored is not UTF-8.
void CheckTexts(const std::string& journal, const AttemptStart& start);
void CheckTexts(const std::string& journal, const AnswerRecord& answer);
void CheckTexts(const std::string& journal, const Outcome& outcome);

} // namespace journal
