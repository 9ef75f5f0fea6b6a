/*
 * Implements the results journal on Linux: MakeResultsRecorder resolves the journal setting and
 * the participant mode, and TJournalRecorder turns the window's calls into journal Begin, Record,
 * Finish and Abandon calls. The journal is opened at the first StartTest, and an attempt's id
 * lives in attempt_ from Begin until Finish succeeds or the attempt is abandoned. Texts arrive in
 * the program's code page and are converted to UTF-8 for the journal, and journal errors are
 * converted back for the message box. The sending thread's reports pass through a mutex-guarded
 * shared slot and a posted WM_JOURNALSENT to SendReported on the window's thread.
 */
#include "app/results_recorder.h"

#include <pwd.h>
#include <strings.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

#include "app/code_page.h"
#include "app/journal_options.h"
#include "app/journal_setting.h"
#include "journal/journal.h"
#include "journal/machine.h"
#include "journal/sha256.h"
#include "vcl/dialogs.h"
#include "vcl/forms.h"
#include "vcl/inifiles.h"

namespace {

constexpr const char* kResultsSection = "Results";
constexpr const char* kParticipantKey = "Participant";
constexpr const char* kAskCaption = "Test";
constexpr const char* kAskPrompt = "Participant code:";

std::string LoginName() {
  // Falls back to the numeric user id when there is no password entry for it.
  if (const passwd* entry = ::getpwuid(::geteuid())) return entry->pw_name;
  return std::to_string(::geteuid());
}

std::string FileSha256(const std::string& path) {
  // The bytes as they are on disk when the test starts; a file that cannot be opened is hashed as
  // empty content.
  std::ifstream in(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return journal::Sha256Hex(bytes);
}

// The journal's message, naming it and the reason, in the message box's code page.
void ShowJournalError(const std::exception& error) {
  Application->ShowException(Utf8ToAnsi(error.what()));
}

// What the sending thread last told, kept for the window to take.
struct TSendNews {
  // Guards Last, written by the sending thread and read by SendReported.
  std::mutex Lock;
  journal::SendReport Last;
};

struct TPlace {
  std::string Journal; // the setting, absolute
  bool AskParticipant = false;
  std::string Questionnaire; // full path
};

class TJournalRecorder : public TResultsRecorder {
public:
  TJournalRecorder(TPlace Place, HWND Window) : place_(std::move(Place)), window_(Window) {}
  ~TJournalRecorder() override;
  bool StartTest(const std::string& Test) override;
  bool RecordAnswer(const TRecordedAnswer& Answer) override;
  void FinishTest(int Total, int ResultNumber, const std::string& Title) override;
  void SendReported() override;
  // Answers from the copy SendReported last took, not from the sending thread.
  int PendingSends() const override { return sending_.pending; }

private:
  bool Open();
  bool AskParticipant(std::string& participant);
  void AbandonRunning();

  TPlace place_;
  HWND window_;
  // Also held by the callback, so the slot stays valid for as long as the callback does.
  std::shared_ptr<TSendNews> news_ = std::make_shared<TSendNews>();
  std::unique_ptr<journal::Journal> journal_;
  std::string attempt_; // the attempt in progress, "" when none
  // Answers recorded in the current attempt; the next one is numbered answered_ + 1.
  int answered_ = 0;
  journal::SendReport sending_; // as last told, on the window's thread
};

TJournalRecorder::~TJournalRecorder() {
  AbandonRunning();
}

void TJournalRecorder::AbandonRunning() {
  // attempt_ is cleared even when Abandon throws, so an abandon is never tried twice.
  if (attempt_.empty()) return;
  try {
    journal_->Abandon(attempt_);
  } catch (const std::exception&) {
    // Not kept: the attempt then reads as abandoned once this process is gone.
  }
  attempt_.clear();
}

// The sending thread only posts: it touches neither the window nor a component.
bool TJournalRecorder::Open() {
  // Opened once; a failed open leaves journal_ null, so the next StartTest tries again and shows
  // its error again.
  if (journal_) return true;
  // Copies are captured instead of this, so the callback needs nothing of the recorder.
  std::shared_ptr<TSendNews> news = news_;
  HWND window = window_;
  try {
    journal_ = journal::OpenJournal(place_.Journal, journal::Access::kWrite,
                                    [news, window](const journal::SendReport& report) {
                                      {
                                        std::lock_guard<std::mutex> hold(news->Lock);
                                        news->Last = report;
                                      }
                                      // The lock is released before posting, so the window can
                                      // take the news at once.
                                      PostMessageA(window, WM_JOURNALSENT, 0, 0);
                                    });
  } catch (const std::exception& error) {
    ShowJournalError(error);
    return false;
  }
  return true;
}

// Cancel gives up; an empty code is asked again.
bool TJournalRecorder::AskParticipant(std::string& participant) {
  std::string code;
  do {
    // Cancel returns false; OK with an empty code loops, so a participant code is never empty.
    if (!InputQuery(kAskCaption, kAskPrompt, code)) return false;
  } while (code.empty());
  participant = AnsiToUtf8(code);
  return true;
}

bool TJournalRecorder::StartTest(const std::string& Test) {
  if (!Open()) return false;
  std::string participant;
  // With asking off, the account running the program is the participant.
  if (!place_.AskParticipant)
    participant = LoginName();
  else if (!AskParticipant(participant))
    return false;
  // Only once a participant is known, so a cancelled ask leaves a running attempt as it was; a new
  // start abandons an unfinished one.
  AbandonRunning();
  try {
    attempt_ = journal_->Begin({participant, journal::HostName(), place_.Questionnaire,
                                FileSha256(place_.Questionnaire), AnsiToUtf8(Test)});
  } catch (const std::exception& error) {
    ShowJournalError(error);
    return false;
  }
  answered_ = 0;
  return true;
}

bool TJournalRecorder::RecordAnswer(const TRecordedAnswer& Answer) {
  // No attempt in progress: the answer is accepted and nothing is written.
  if (attempt_.empty()) return true;
  journal::AnswerRecord record{answered_ + 1, AnsiToUtf8(Answer.Question), {}, Answer.Score};
  for (const TRecordedOption& option : Answer.Options)
    record.options.push_back({AnsiToUtf8(option.Text), option.Score, option.Chosen});
  try {
    journal_->Record(attempt_, record);
  } catch (const std::exception& error) {
    ShowJournalError(error);
    return false;
  }
  // Counted only after Record succeeds, so a refused answer keeps its number.
  ++answered_;
  return true;
}

void TJournalRecorder::FinishTest(int Total, int ResultNumber, const std::string& Title) {
  if (attempt_.empty()) return;
  try {
    journal_->Finish(attempt_, {Total, ResultNumber, AnsiToUtf8(Title)});
    attempt_.clear();
  } catch (const std::exception& error) {
    // The result stays on screen; the attempt is abandoned at the next start or at the end.
    ShowJournalError(error);
  }
}

void TJournalRecorder::SendReported() {
  std::lock_guard<std::mutex> hold(news_->Lock);
  // Only the latest report is taken; ones overwritten before the window got to them are not seen.
  sending_ = news_->Last;
}

} // namespace

std::unique_ptr<TResultsRecorder> MakeResultsRecorder(const std::string& SettingsFile,
                                                      const std::string& Questionnaire,
                                                      HWND Window) {
  TPlace place;
  // Absolute and normalised, so the journal names the questionnaire the same way however the path
  // was given.
  place.Questionnaire = std::filesystem::absolute(Questionnaire).lexically_normal().string();
  const std::string folder = std::filesystem::path(place.Questionnaire).parent_path().string();
  // The run's journal wins; the settings file is read only when it is empty.
  place.Journal =
      JournalForThisRun.empty() ? JournalSetting(SettingsFile, folder) : JournalForThisRun;
  // No journal: no recorder, and the window records nothing.
  if (place.Journal.empty()) return nullptr;
  TIniFile settings(SettingsFile);
  // Only "ask", in any letter case, turns asking on; a missing key reads as "login".
  place.AskParticipant =
      ::strcasecmp(settings.ReadString(kResultsSection, kParticipantKey, "login").c_str(), "ask") ==
      0;
  return std::make_unique<TJournalRecorder>(std::move(place), Window);
}
