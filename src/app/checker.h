// anketa --check: reads a questionnaire exactly as a run would and reports, by line, what
// makes a run fail or show something other than the author wrote (errors) and what is legal
// but likely unintended (warnings). The walk is made of the program's own reading rules.
#pragma once

#include <string>
#include <vector>

enum class TSeverity { Error, Warning, Note };

struct TFinding {
  int Line = 0; // as editors count lines, from 1; 0 for the file as a whole
  TSeverity Severity = TSeverity::Error;
  std::string Message;         // quotes from the file stay in its code page
  std::vector<TFinding> Notes; // related places, shown right after the finding
};

struct TCheckResult {
  int Tests = 0;                  // as the list of tests would show them
  std::vector<TFinding> Findings; // in line order
  int Count(TSeverity severity) const;
};

// `bytes` are the bytes of the file at `path`: the program's own reader reads them as a run
// reads that file (from memory, not again from the disk), and what lies beneath the reader
// (the encoding, line ends, Ctrl+Z) is judged from them too.
TCheckResult CheckQuestionnaire(const std::string& path, const std::string& bytes);

// A finding and its notes in the compiler style, one line each ("cosm.opr:17: error: ..."),
// converted to UTF-8 for the terminal.
std::string FormatFinding(const std::string& fileName, const TFinding& finding);
