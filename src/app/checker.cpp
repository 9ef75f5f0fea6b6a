#include "app/checker.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>

#include "app/checker_parts.h"
#include "app/questionnaire_file.h"
#include "app/reading_rules.h"

namespace {

constexpr size_t kLongestQuote = 40;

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

// The messages quote the file in its code page; the terminal reads UTF-8.
std::string ToUtf8(const std::string& text) {
  if (text.empty()) return text;
  const int n = MultiByteToWideChar(CP_ACP, 0, text.data(), int(text.size()), nullptr, 0);
  std::basic_string<WCHAR> wide(size_t(n), WCHAR(0));
  MultiByteToWideChar(CP_ACP, 0, text.data(), int(text.size()), wide.data(), n);
  const int m = WideCharToMultiByte(CP_UTF8, 0, wide.data(), n, nullptr, 0, nullptr, nullptr);
  std::string out(size_t(m), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), n, out.data(), m, nullptr, nullptr);
  return out;
}

std::string FormatOne(const std::string& fileName, const TFinding& f) {
  std::string place = fileName + ":";
  if (f.Line > 0) place += std::to_string(f.Line) + ":";
  return place + " " + SeverityName(f.Severity) + ": " + ToUtf8(f.Message) + "\n";
}

} // namespace

TFileLines::TFileLines(const std::string& path, std::string_view bytes) {
  TQuestionnaireFile file;
  file.Open(path);
  std::string line;
  while (file.ReadLine(line)) {
    starts_.push_back(file.LineOffset());
    texts_.push_back(line);
  }
  dataEnd_ = file.LineOffset();
  // One look-up per line: each line joins the chain of its text.
  first_.reserve(texts_.size());
  firstEqual_.resize(texts_.size());
  nextEqual_.assign(texts_.size(), -1);
  std::unordered_map<std::string_view, int> last;
  last.reserve(texts_.size());
  for (int i = 0; i < Count(); ++i) {
    const std::string_view text = texts_[size_t(i)];
    auto [at, added] = first_.try_emplace(text, i);
    firstEqual_[size_t(i)] = at->second;
    int& previous = last[text];
    if (!added) nextEqual_[size_t(previous)] = i;
    previous = i;
  }
  editorStarts_.push_back(0);
  for (size_t i = 0; i < bytes.size(); ++i) {
    const bool lf = bytes[i] == '\n';
    const bool loneCr = bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n');
    if (lf || loneCr) editorStarts_.push_back(i + 1);
  }
}

const std::string& TFileLines::Text(int index) const {
  static const std::string kPastTheEnd;
  return index >= 0 && index < Count() ? texts_[size_t(index)] : kPastTheEnd;
}

int TFileLines::FirstLineEqualTo(std::string_view text) const {
  auto found = first_.find(text);
  return found == first_.end() ? -1 : found->second;
}

int TFileLines::IndexAt(uint64_t offset) const {
  auto found = std::lower_bound(starts_.begin(), starts_.end(), offset);
  return static_cast<int>(found - starts_.begin());
}

int TFileLines::EditorLine(int index) const {
  if (Count() == 0) return 1;
  return EditorLineOfByte(starts_[size_t(std::clamp(index, 0, Count() - 1))]);
}

int TFileLines::EditorLineOfByte(uint64_t offset) const {
  return static_cast<int>(std::upper_bound(editorStarts_.begin(), editorStarts_.end(), offset) -
                          editorStarts_.begin());
}

TFinding& TFindings::Add(int line, TSeverity severity, std::string message) {
  findings_.push_back({line, severity, std::move(message), {}});
  return findings_.back();
}

void TFindings::Note(TFinding& finding, int line, std::string message) {
  finding.Notes.push_back({line, TSeverity::Note, std::move(message), {}});
}

std::vector<TFinding> TFindings::Sorted() const {
  std::vector<TFinding> sorted;
  // A finding is known by its line, severity and message; the first of equal ones is kept.
  std::unordered_set<std::string> seen;
  for (const TFinding& f : findings_) {
    std::string key = std::to_string(f.Line) + ' ' + char('0' + int(f.Severity)) + f.Message;
    if (seen.insert(std::move(key)).second) sorted.push_back(f);
  }
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const TFinding& a, const TFinding& b) { return a.Line < b.Line; });
  return sorted;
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

bool IsMarker(std::string_view line) {
  for (std::string_view marker :
       {kTestMarker, kSingleChoiceMarker, kMultipleChoiceMarker, kOptionMarker, kOptionsEndMarker,
        kResultsMarker, kThresholdsEndMarker, kTestEndMarker})
    if (line == marker) return true;
  return false;
}

int TCheckResult::Count(TSeverity severity) const {
  return static_cast<int>(std::count_if(Findings.begin(), Findings.end(),
                                        [&](const TFinding& f) { return f.Severity == severity; }));
}

TCheckResult CheckQuestionnaire(const std::string& path, const std::string& bytes) {
  const TFileLines lines(path, bytes);
  TFindings findings;
  CheckBytes(bytes, lines, findings);
  CheckMarkerLookalikes(lines, findings);
  TCheckResult result;
  result.Tests = WalkTests(path, lines, findings);
  result.Findings = findings.Sorted();
  return result;
}

std::string FormatFinding(const std::string& fileName, const TFinding& finding) {
  std::string out = FormatOne(fileName, finding);
  for (const TFinding& note : finding.Notes)
    out += FormatOne(fileName, note);
  return out;
}
