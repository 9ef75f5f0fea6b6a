/*
 * Decides what a start with arguments does. RunOptions parses against kOptions, and Run tries
 * help, version, the journal options, then --check/--fix in that order; otherwise it treats the
 * arguments as a folder or file for the window. Each path returns an exit code, except a
 * successful open or a plain --journal, which return nothing so that the window starts. Usage
 * errors print the message with kUsage and exit with 2, and other Exceptions print the message
 * alone.
 */
#include "app/options.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "app/checker.h"
#include "app/command_line.h"
#include "app/journal_options.h"
#include "app/questionnaire_file.h"
#include "app/questionnaire_folder.h"
#include "app/questionnaire_repair.h"
#include "app/whole_file.h"

namespace {

// The table ParseCommandLine checks against: only -o and -h have short forms, and output, journal,
// since, test, participant and forget take a value.
constexpr std::array<TOptionSpec, 13> kOptions = {{
    {"check", 0, false},
    {"fix", 0, false},
    {"output", 'o', true},
    {"help", 'h', false},
    {"version", 0, false},
    {"journal", 0, true},
    {"results", 0, false},
    {"csv", 0, false},
    {"answers", 0, false},
    {"since", 0, true},
    {"test", 0, true},
    {"participant", 0, true},
    {"forget", 0, true},
}};

constexpr const char* kUsage =
    "usage: anketa [--journal JOURNAL] [FOLDER | FILE]\n"
    "       anketa --check [--fix -o OUT] [FILE]\n"
    "       anketa --results [--csv] [--answers] [--since DATE] [--test NAME]\n"
    "                        [--participant ID] [JOURNAL]\n"
    "       anketa --forget ID [JOURNAL]\n"
    "       anketa --help | --version";

constexpr const char* kHelp = R"(
Started without arguments, anketa opens its window on cosm.opr in the current folder.
Started on a FOLDER, it runs there; started on a FILE, it runs in the file's folder and
reads that file in place of cosm.opr.

  --check [FILE]  read FILE (cosm.opr unless named) exactly as a run would, and report
                  by line what makes a run go wrong (error) or is likely unintended
                  (warning); exit code 0 without errors, 1 with errors, 2 when FILE
                  cannot be read
  --fix -o OUT    with --check: write to OUT a copy repaired where the repair is
                  certain (UTF-8 to Windows-1251, LF to CR LF, blanks around markers),
                  say what changed, and check the copy; FILE itself is never changed
  --journal JOURNAL
                  record every attempt and answer of this run in JOURNAL (a file, or
                  postgresql://… or service=NAME for a server) instead of the one the
                  settings name ([Results] Journal= in the program's .ini)
  --results [JOURNAL]
                  print the attempts in JOURNAL (the settings' one unless named) as a
                  table, oldest first; the journal is only read
  --csv           with --results: CSV (UTF-8, a header row), one row per attempt
  --answers       with --results: one row per answer instead
  --since DATE, --test NAME, --participant ID
                  with --results: only the attempts from DATE (2024-05-01 or
                  2024-05-01T10:00), of the test NAME, of the participant ID
  --forget ID [JOURNAL]
                  erase every attempt of the participant ID from JOURNAL
  -h, --help      show this help
  --version       show the version
)";

int UsageError(std::ostream& err, const std::string& message) {
  err << "anketa: " << message << "\n" << kUsage << "\n";
  return 2;
}

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ignored;
  // An error (a missing output file, say) is swallowed and counts as not the same file.
  return std::filesystem::equivalent(a, b, ignored);
}

std::string Counted(int count, const char* what) {
  // Counted(1, "test") gives "1 test", and Counted(0, "error") gives "0 errors".
  return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

int Check(const std::string& file, const std::string& output, bool fix, std::ostream& out,
          std::ostream& err) {
  std::string bytes, why;
  if (!ReadWholeFile(file, bytes, why)) {
    err << "anketa: cannot read " << file << ": " << why << "\n";
    return 2;
  }
  std::string checked = file;
  if (fix) {
    // Refused before anything is written, so the input stays as it was read.
    if (SameFile(file, output)) {
      err << "anketa: " << output << " is " << file << " itself: --fix never overwrites it\n";
      return 2;
    }
    TRepair repair = RepairQuestionnaire(bytes);
    for (const TFinding& change : repair.Changes)
      out << FormatFinding(file, change);
    if (!WriteWholeFile(output, repair.Bytes)) {
      err << "anketa: cannot write " << output << ": " << std::strerror(errno) << "\n";
      return 2;
    }
    // Comparing the repaired bytes with the bytes read tells whether the repair changed anything.
    out << "anketa: wrote " << output << (repair.Bytes == bytes ? ", nothing to repair" : "")
        << "\n";
    // The check then reads the written copy's bytes under its name, so the findings point at OUT,
    // not at FILE.
    checked = output;
    bytes = std::move(repair.Bytes);
  }
  const TCheckResult result = CheckQuestionnaire(checked, bytes);
  for (const TFinding& finding : result.Findings)
    out << FormatFinding(checked, finding);
  const int errors = result.Count(TSeverity::Error);
  out << checked << ": " << Counted(result.Tests, "test") << ", " << Counted(errors, "error")
      << ", " << Counted(result.Count(TSeverity::Warning), "warning") << "\n";
  // Warnings alone keep exit code 0; any error gives 1.
  return errors > 0 ? 1 : 0;
}

// anketa FOLDER or anketa FILE: the window is to start there.
std::optional<int> Open(const std::vector<std::string>& arguments, std::string& questionnaire,
                        std::ostream& err) {
  if (arguments.size() > 1) return UsageError(err, "unexpected argument " + arguments[1]);
  std::string why;
  // Returning nothing is what lets main start the window.
  if (EnterQuestionnaireFolder(arguments.front(), questionnaire, why)) return std::nullopt;
  err << "anketa: cannot open " << arguments.front() << ": " << why << "\n";
  return 2;
}

std::optional<int> Run(const TCommandLine& line, std::string& questionnaire, std::ostream& out,
                       std::ostream& err) {
  if (line.Has("help")) {
    out << kUsage << "\n" << kHelp;
    return 0;
  }
  if (line.Has("version")) {
    out << "anketa " << ANKETA_VERSION << "\n";
    return 0;
  }
  // Journal options come before the check, so --results or --forget given with --check never
  // reaches the check.
  if (std::optional<int> done = RunJournalOptions(line, out, err)) return done;
  const bool fix = line.Has("fix");
  // Neither --check nor --fix means a plain start, where -o has nothing to go with.
  if (!line.Has("check") && !fix) {
    if (line.Has("output")) return UsageError(err, "-o goes with --check --fix");
    return Open(line.Arguments, questionnaire, err);
  }
  // --fix and -o come together or not at all, and --fix alone implies the check. "--check -o"
  // fails as "-o goes with", and "--fix" without -o fails as "--fix needs -o OUT".
  if (fix != line.Has("output"))
    return UsageError(err, fix ? "--fix needs -o OUT" : "-o goes with --check --fix");
  if (line.Arguments.size() > 1) return UsageError(err, "--check takes one file");
  // With no file named, the check reads the default questionnaire from the current folder.
  const std::string file = line.Arguments.empty() ? kDefaultQuestionnaire : line.Arguments.front();
  return Check(file, line.Value("output"), fix, out, err);
}

} // namespace

std::optional<int> RunOptions(const std::vector<std::string>& args, std::string& questionnaire,
                              std::ostream& out, std::ostream& err) {
  // No arguments means nothing to do here, so the window starts at once.
  if (args.empty()) return std::nullopt;
  try {
    return Run(ParseCommandLine(args, kOptions), questionnaire, out, err);
  } catch (const ECommandLineError& e) {
    // Parse errors and the ECommandLineErrors thrown by the journal options both end as usage
    // errors.
    return UsageError(err, e.Message);
  } catch (const Exception& e) {
    err << "anketa: " << e.Message << "\n";
    return 2;
  }
}
