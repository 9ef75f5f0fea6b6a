/*
 * Carries out the journal options on Linux. RunJournalOptions first rejects combinations: filter
 * options without --results, --results together with --forget, and more than one journal argument.
 * With neither action it only stores an absolute --journal in JournalForThisRun for the window and
 * returns nothing. Otherwise it picks the journal through NamedJournal and runs Results or Forget,
 * turning a JournalError into a message and exit code 2.
 */
#include "app/journal_options.h"

#include <unistd.h>

#include "app/Unit1.h"
#include "app/journal_setting.h"
#include "journal/journal.h"
#include "journal/results_text.h"

std::string JournalForThisRun;

namespace {

// Options only --results uses; any of them given without it is a command line error.
constexpr const char* kResultsOnly[] = {"csv", "answers", "since", "test", "participant"};

std::string CurrentFolder() {
  std::string folder(4096, '\0');
  // On a getcwd failure (a path longer than the buffer, say) the relative "." is used instead.
  if (!getcwd(folder.data(), folder.size())) return ".";
  // Cuts the string at getcwd's terminating null, leaving just the path.
  folder.resize(folder.find('\0'));
  return folder;
}

// The journal an argument, --journal or the settings name, in that order of precedence.
std::string NamedJournal(const TCommandLine& line) {
  if (!line.Arguments.empty()) return AbsoluteJournal(line.Arguments.front(), CurrentFolder());
  if (line.Has("journal")) return AbsoluteJournal(line.Value("journal"), CurrentFolder());
  return JournalSetting(TForm1::SettingsFileName(), CurrentFolder());
}

int Results(const TCommandLine& line, const std::string& name, std::ostream& out) {
  auto journal = journal::OpenJournal(name, journal::Access::kRead);
  // Options that were not given are passed as "".
  const journal::Filter filter{line.Value("since"), line.Value("test"), line.Value("participant")};
  const auto format =
      line.Has("csv") ? journal::ResultsFormat::kCsv : journal::ResultsFormat::kTable;
  const std::vector<journal::Attempt> attempts = journal->Attempts(filter);
  if (line.Has("answers"))
    journal::WriteAnswers(out, attempts, journal->Answers(filter), format);
  else
    journal::WriteAttempts(out, attempts, format);
  return 0;
}

int Forget(const std::string& participant, const std::string& name, std::ostream& out) {
  // Read first: a journal that is not there is not made, one of a newer schema not touched.
  journal::OpenJournal(name, journal::Access::kRead);
  // Forget returns how many attempts were erased: 1 prints "erased 1 attempt", and 3 prints
  // "erased 3 attempts".
  const int erased = journal::OpenJournal(name, journal::Access::kWrite)->Forget(participant);
  out << "anketa: erased " << erased << (erased == 1 ? " attempt" : " attempts") << "\n";
  return 0;
}

} // namespace

std::optional<int> RunJournalOptions(const TCommandLine& line, std::ostream& out,
                                     std::ostream& err) {
  const bool results = line.Has("results"), forget = line.Has("forget");
  if (!results)
    for (const char* option : kResultsOnly)
      if (line.Has(option))
        throw ECommandLineError(std::string("--") + option + " goes with --results");
  if (results && forget) throw ECommandLineError("--results and --forget go separately");
  if (!results && !forget) {
    if (line.Has("journal")) {
      if (line.Value("journal").empty()) throw ECommandLineError("--journal needs a journal");
      // Resolved against the current folder now, before the window starts.
      JournalForThisRun = AbsoluteJournal(line.Value("journal"), CurrentFolder());
    }
    return std::nullopt;
  }
  if (line.Arguments.size() > 1)
    throw ECommandLineError(std::string(results ? "--results" : "--forget") + " takes one journal");
  const std::string name = NamedJournal(line);
  // No journal: an empty name was given, or the settings have none. The exit code is 2, as for the
  // other failures.
  if (name.empty()) {
    err << "anketa: no results journal is named: give one, or set Journal= in [Results] of "
        << TForm1::SettingsFileName() << "\n";
    return 2;
  }
  try {
    return results ? Results(line, name, out) : Forget(line.Value("forget"), name, out);
  } catch (const journal::JournalError& e) {
    err << "anketa: " << e.what() << "\n";
    return 2;
  }
}
