// The options of the results journal: --results, --forget and --journal. The journal is a
// Linux feature for now; on Windows each of them says so in one line.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "app/command_line.h"

// The journal named by --journal for this run of the window (absolute, or a server's
// setting); "" when none was named.
extern std::string JournalForThisRun;

// Carries out --results or --forget and returns the exit code, or takes --journal for the
// run and returns nothing. Throws ECommandLineError for options that do not go together.
std::optional<int> RunJournalOptions(const TCommandLine& line, std::ostream& out,
                                     std::ostream& err);
