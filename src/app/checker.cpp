/*
 * Runs every check over one questionnaire and turns the findings into text. CheckQuestionnaire
 * splits the bytes into lines once and hands that same TFileLines to the byte checks, the marker
 * lookalike check and the test walk. Each of these adds to one TFindings. Sorted then orders the
 * findings by line, drops repeats and hands the vector over, leaving the collector empty.
 * FormatFinding prints a finding and its notes, one line each.
 */
#include "app/checker.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <unordered_set>

#include "app/checker_parts.h"
#include "app/code_page.h"
#include "app/reading_rules.h"

namespace {

// Quote keeps at most this many bytes of the text, then writes "...".
constexpr size_t kLongestQuote = 40;
// Up to this many findings on one line are compared one by one.
constexpr size_t kFewFindings = 8;

// Any severity other than Error and Warning is printed as "note".
const char* SeverityName(TSeverity severity) {
  switch (severity) {
  case TSeverity::Error:
    return "error";
  case TSeverity::Warning:
    return "warning";
  default:
    return "note";
  }
}

std::string FormatOne(const std::string& fileName, const TFinding& f) {
  std::string place = fileName + ":";
  if (f.Line > 0) place += std::to_string(f.Line) + ":";
  return place + " " + SeverityName(f.Severity) + ": " + AnsiToUtf8(f.Message) + "\n";
}

// The severity becomes one digit before the message, so equal messages of different severities
// differ: Error with "x" gives "0x".
std::string SeenKey(const TFinding& f) {
  return char('0' + int(f.Severity)) + f.Message;
}

} // namespace

// The reference points into the vector, which a later Add may reallocate, so add notes to it
// before the next Add.
TFinding& TFindings::Add(int line, TSeverity severity, std::string message) {
  findings_.push_back({line, severity, std::move(message), {}});
  return findings_.back();
}

void TFindings::Note(TFinding& finding, int line, std::string message) {
  finding.Notes.push_back({line, TSeverity::Note, std::move(message), {}});
}

// Findings of one line are few, so a finding made twice is found among them. The findings
// are kept in place, and mostly made in line order already: nothing is moved then.
std::vector<TFinding> TFindings::Sorted() {
  // A stable sort keeps each line's findings in the order they were added, so the first of equal
  // ones stays first.
  auto byLine = [](const TFinding& a, const TFinding& b) { return a.Line < b.Line; };
  if (!std::is_sorted(findings_.begin(), findings_.end(), byLine))
    std::stable_sort(findings_.begin(), findings_.end(), byLine);
  // The kept findings are compacted at the front; lineBegin is where the current line's kept
  // findings begin.
  size_t kept = 0, lineBegin = 0;
  // A finding is known by its line, severity and message; the first of equal ones is kept.
  std::unordered_set<std::string> seen; // for a line with many findings
  for (TFinding& f : findings_) {
    // A new line starts a new group, and the set of the previous line is dropped.
    if (kept > 0 && findings_[lineBegin].Line != f.Line) {
      lineBegin = kept;
      seen.clear();
    }
    bool again = false;
    // With fewer than eight kept findings on the line, they are compared directly. After that the
    // set is filled once from the kept findings and then grows with each new one.
    if (kept - lineBegin < kFewFindings) {
      for (size_t i = lineBegin; i < kept && !again; ++i)
        again = findings_[i].Severity == f.Severity && findings_[i].Message == f.Message;
    } else {
      if (seen.empty())
        for (size_t i = lineBegin; i < kept; ++i)
          seen.insert(SeenKey(findings_[i]));
      again = !seen.insert(SeenKey(f)).second;
    }
    if (again) continue;
    // Nothing has been dropped yet, so f already stands in its place and is not moved onto itself.
    if (&findings_[kept] != &f) findings_[kept] = std::move(f);
    ++kept;
  }
  findings_.erase(findings_.begin() + ptrdiff_t(kept), findings_.end());
  // After the move, clear leaves findings_ empty so the collector can be filled again.
  std::vector<TFinding> sorted = std::move(findings_);
  findings_.clear();
  return sorted;
}

std::string Joined(std::initializer_list<std::string_view> pieces) {
  size_t size = 0;
  for (std::string_view piece : pieces)
    size += piece.size();
  std::string joined;
  joined.reserve(size);
  for (std::string_view piece : pieces)
    joined += piece;
  return joined;
}

std::string Quote(std::string_view text) {
  std::string out = "\"";
  for (size_t i = 0; i < text.size(); ++i) {
    if (i == kLongestQuote) {
      out += "...";
      break;
    }
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      out += escaped;
    } else {
      out += char(c);
    }
  }
  return out + "\"";
}

int TCheckResult::Count(TSeverity severity) const {
  return static_cast<int>(std::count_if(Findings.begin(), Findings.end(),
                                        [&](const TFinding& f) { return f.Severity == severity; }));
}

// The checks run in this order, so within one line their findings keep this order after sorting.
TCheckResult CheckQuestionnaire(const std::string& /*path*/, const std::string& bytes) {
  const TFileLines lines(bytes);
  TFindings findings;
  CheckBytes(bytes, lines, findings);
  CheckMarkerLookalikes(lines, findings);
  TCheckResult result;
  result.Tests = WalkTests(lines, findings);
  result.Findings = findings.Sorted();
  return result;
}

std::string FormatFinding(const std::string& fileName, const TFinding& finding) {
  std::string out = FormatOne(fileName, finding);
  for (const TFinding& note : finding.Notes)
    out += FormatOne(fileName, note);
  return out;
}
