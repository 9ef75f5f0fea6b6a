/*
 * On Windows the journal options only refuse. An action option reports itself and exits with 2,
 * and a --results-only option given without one is a command line error.
 */
#include "app/journal_options.h"

std::string JournalForThisRun;

std::optional<int> RunJournalOptions(const TCommandLine& line, std::ostream& out,
                                     std::ostream& err) {
  for (const char* option : {"results", "forget", "journal"})
    if (line.Has(option)) {
      err << "anketa: --" << option << ": the results journal is not available on Windows\n";
      return 2;
    }
  for (const char* option : {"csv", "answers", "since", "test", "participant"})
    if (line.Has(option))
      throw ECommandLineError(std::string("--") + option + " goes with --results");
  return std::nullopt;
}
