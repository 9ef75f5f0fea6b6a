// The results journal: every attempt at a test and every answer given, kept in a SQLite file
// or on a PostgreSQL server. Knows nothing of windows; texts are UTF-8 and reach SQL only as
// bound parameters.
//
// The setting names the journal: "postgresql://…" (or "postgres://…") and "service=NAME" are
// a server, anything else is the path of a SQLite file, already made absolute by the caller.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace journal {

// Every failure of the journal: one line naming the journal and the reason, never a
// participant's code or an answer's text.
class JournalError : public std::runtime_error {
public:
  JournalError(const std::string& journal, const std::string& reason);
};

inline constexpr const char* kInProgress = "in progress";
inline constexpr const char* kFinished = "finished";
inline constexpr const char* kAbandoned = "abandoned";

// What is known when a test starts.
struct AttemptStart {
  std::string participant;
  std::string host;
  std::string questionnaire;        // the file's full path
  std::string questionnaire_sha256; // of its bytes, lower-case hex
  std::string test;
};

struct Option {
  std::string text;
  int score = 0;
  bool chosen = false;
};

// One question answered: what the press of the advance button adds to the total.
struct AnswerRecord {
  int number = 0; // 1 for the test's first question
  std::string question;
  std::vector<Option> options;
  int score = 0; // the question's score, as the run adds it
};

struct Outcome {
  int total = 0;
  int result_number = 0;
  std::string result_title;
};

// An attempt as read back. `state` is as stored, except that an attempt of this machine
// whose process is gone reads as abandoned.
struct Attempt {
  std::string id;
  std::string participant, host, questionnaire, questionnaire_sha256, test;
  std::string started, ended; // ISO 8601 with the UTC offset; `ended` empty while running
  std::string state;
  std::optional<int> total, result_number;
  std::string result_title;
  long long pid = 0;
  std::string boot_id;
};

struct Answer {
  std::string attempt_id;
  int number = 0;
  std::string question;
  std::vector<Option> options;
  int score = 0;
  std::string answered; // ISO 8601 with the UTC offset
};

// Which attempts to read; an empty field lets every attempt through.
struct Filter {
  std::string since{}; // a date (2024-05-01) or a time (2024-05-01T10:00:00+03:00)
  std::string test{};
  std::string participant{};
};

// How the sending of a server journal stands; told from the sending thread.
struct SendReport {
  int pending = 0;   // items still in the local queue
  std::string error; // why the last try failed ("" when it went through)
};
using SendReporter = std::function<void(const SendReport&)>;

enum class Access { kWrite, kRead };

class Journal {
public:
  virtual ~Journal() = default;
  const std::string& Name() const { return name_; }

  // A new attempt, in progress, with a random UUID; returns the UUID.
  virtual std::string Begin(const AttemptStart& start) = 0;
  // Committed when this returns: a crash from here on loses nothing of it.
  virtual void Record(const std::string& attempt_id, const AnswerRecord& answer) = 0;
  // Also flushed to the disk when this returns.
  virtual void Finish(const std::string& attempt_id, const Outcome& outcome) = 0;
  virtual void Abandon(const std::string& attempt_id) = 0;

  // Oldest first.
  virtual std::vector<Attempt> Attempts(const Filter& filter) = 0;
  // The answers of the attempts the filter lets through, by attempt and question.
  virtual std::vector<Answer> Answers(const Filter& filter) = 0;
  // Erases every attempt of the participant with its answers; returns how many attempts.
  virtual int Forget(const std::string& participant) = 0;

  // A server journal: waits up to `timeout_ms` for its local queue to empty and says
  // whether it did. A file journal has nothing to wait for.
  virtual bool WaitSent(int timeout_ms) { return true; }

protected:
  explicit Journal(std::string name) : name_(std::move(name)) {}

private:
  std::string name_;
};

bool IsServerSetting(const std::string& setting);

// Opens (for writing: creates when missing) the journal the setting names. A server journal
// reports its sending through `reporter` from a thread of its own.
std::unique_ptr<Journal> OpenJournal(const std::string& setting, Access access,
                                     SendReporter reporter = {});

} // namespace journal
