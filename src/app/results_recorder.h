// The results journal as the main window sees it: the window says what happens in a test and
// the recorder keeps it. Every failure of the journal is shown here, in one message box, and
// never reaches the window's handlers.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

// Posted to the window when a server journal's sending thread has news.
constexpr UINT WM_JOURNALSENT = WM_APP + 26;

// Texts in the program's code page, as on screen.
struct TRecordedOption {
  std::string Text;
  int Score = 0;
  bool Chosen = false;
};

struct TRecordedAnswer {
  std::string Question;
  std::vector<TRecordedOption> Options;
  int Score = 0;
};

class TResultsRecorder {
public:
  // A test still running when the recorder goes (the window is destroyed) is abandoned.
  virtual ~TResultsRecorder() = default;
  // At the press that starts a test. False: the test must not start (the participant's code
  // was not given, or the journal refused, with its box already shown).
  virtual bool StartTest(const std::string& Test) = 0;
  // False: the answer is not kept (its box already shown); the press must change nothing.
  virtual bool RecordAnswer(const TRecordedAnswer& Answer) = 0;
  virtual void FinishTest(int Total, int ResultNumber, const std::string& Title) = 0;
  // WM_JOURNALSENT arrived: take the sending thread's news.
  virtual void SendReported() = 0;
  // What waits to be sent to a server, as the sending thread last told (0 for a file).
  virtual int PendingSends() const = 0;
};

// The journal the run names (--journal) or the settings file does ([Results] Journal=, a
// path relative to the questionnaire's folder), with [Results] Participant= (login or ask).
// A server journal's news is posted to Window. Null when no journal is set, and always on
// Windows, where the journal is not available yet: then nothing is recorded.
std::unique_ptr<TResultsRecorder>
MakeResultsRecorder(const std::string& SettingsFile, const std::string& Questionnaire, HWND Window);
