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

constexpr size_t kLongestQuote = 40;
constexpr char kSUB = 26;
// Up to this many findings on one line are compared one by one.
constexpr size_t kFewFindings = 8;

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

std::string SeenKey(const TFinding& f) {
  return char('0' + int(f.Severity)) + f.Message;
}

} // namespace

TFileLines::TFileLines(std::string_view bytes) : data_(bytes.substr(0, bytes.find(kSUB))) {
  // A line more than there are CRs at most: counted first, the starts are never moved.
  starts_.reserve(size_t(std::count(data_.begin(), data_.end(), '\r')) + 1);
  for (size_t start = 0; start < data_.size();) {
    starts_.push_back(start);
    const void* cr = std::memchr(data_.data() + start, '\r', data_.size() - start);
    if (!cr) break;
    start = size_t(static_cast<const char*>(cr) - data_.data()) + 1;
    if (start < data_.size() && data_[start] == '\n') ++start;
  }
  dataEnd_ = data_.size();
  ChainEqualLines();
  bytes_ = bytes;
  loneLf_ = LoneLfs(bytes) > 0;
}

void TFileLines::FindEditorStarts() const {
  editorStarts_.push_back(0);
  for (size_t i = 0; i < bytes_.size(); ++i) {
    const bool lf = bytes_[i] == '\n';
    const bool loneCr = bytes_[i] == '\r' && (i + 1 == bytes_.size() || bytes_[i + 1] != '\n');
    if (lf || loneCr) editorStarts_.push_back(i + 1);
  }
}

// One look-up per line: each line joins the chain of its text, which is found by the slot of
// its first line. The slots grow with the texts, not the lines: most lines repeat a few.
void TFileLines::ChainEqualLines() {
  size_t slots = 16;
  while (slots < starts_.size() / 2)
    slots *= 2;
  slots_.assign(slots, TSlot{});
  firstEqual_.resize(starts_.size());
  nextEqual_.assign(starts_.size(), -1);
  // The slots are far apart in memory: the hashes are worked out a few lines ahead, and their
  // slots asked for, so that the memory is on its way when the line comes.
  constexpr int kAhead = 8;
  std::array<size_t, kAhead> hashes{};
  auto hashAhead = [&](int line) {
    const size_t hash = std::hash<std::string_view>()(Text(line));
    __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
    hashes[size_t(line % kAhead)] = hash;
  };
  for (int i = 0; i < std::min(kAhead, Count()); ++i)
    hashAhead(i);
  size_t texts = 0;
  for (int i = 0; i < Count(); ++i) {
    const size_t hash = hashes[size_t(i % kAhead)];
    if (i + kAhead < Count()) hashAhead(i + kAhead);
    TSlot& slot = slots_[Slot(Text(i), hash)];
    if (slot.Line == 0) {
      slot = {i + 1, uint32_t(uint64_t(hash) >> 32), i};
      firstEqual_[size_t(i)] = i;
      if (++texts * 2 > slots_.size()) GrowSlots();
      continue;
    }
    firstEqual_[size_t(i)] = slot.Line - 1;
    nextEqual_[size_t(slot.Last)] = i;
    slot.Last = i;
  }
}

void TFileLines::GrowSlots() {
  std::vector<TSlot> old(slots_.size() * 2);
  old.swap(slots_);
  for (const TSlot& s : old) {
    if (s.Line == 0) continue;
    const std::string_view text = Text(s.Line - 1);
    slots_[Slot(text, std::hash<std::string_view>()(text))] = s;
  }
}

// The slot of the text's first line, or the free slot where it would go.
size_t TFileLines::Slot(std::string_view text, size_t hash) const {
  const size_t mask = slots_.size() - 1;
  const uint32_t high = uint32_t(uint64_t(hash) >> 32);
  for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const TSlot& s = slots_[slot];
    if (s.Line == 0 || (s.Hash == high && Text(s.Line - 1) == text)) return slot;
  }
}

int TFileLines::FirstLineEqualTo(std::string_view text) const {
  return slots_[Slot(text, std::hash<std::string_view>()(text))].Line - 1;
}

// Reading mostly goes on a few lines from where it stood: the search gallops on from the
// line found last before it halves.
int TFileLines::IndexAt(uint64_t offset) const {
  size_t low = 0, high = starts_.size();
  if (size_t(lastIndex_) < high && starts_[size_t(lastIndex_)] <= offset) {
    low = size_t(lastIndex_);
    size_t step = 1;
    for (; low + step < high && starts_[low + step] <= offset; step *= 2)
      low += step;
    high = std::min(high, low + step + 1); // starts_[low + step] is past the offset
  }
  const auto found =
      std::lower_bound(starts_.begin() + ptrdiff_t(low), starts_.begin() + ptrdiff_t(high), offset);
  const int index = static_cast<int>(found - starts_.begin());
  lastIndex_ = std::min(index, std::max(0, Count() - 1));
  return index;
}

int TFileLines::EditorLine(int index) const {
  if (Count() == 0) return 1;
  const int line = std::clamp(index, 0, Count() - 1);
  return loneLf_ ? EditorLineOfByte(starts_[size_t(line)]) : line + 1;
}

int TFileLines::EditorLineOfByte(uint64_t offset) const {
  if (editorStarts_.empty()) FindEditorStarts();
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

// Findings of one line are few, so a finding made twice is found among them.
std::vector<TFinding> TFindings::Sorted() {
  std::vector<TFinding*> order;
  order.reserve(findings_.size());
  for (TFinding& f : findings_)
    order.push_back(&f);
  auto byLine = [](const TFinding* a, const TFinding* b) { return a->Line < b->Line; };
  if (!std::is_sorted(order.begin(), order.end(), byLine))
    std::stable_sort(order.begin(), order.end(), byLine);
  std::vector<TFinding> sorted;
  sorted.reserve(order.size());
  size_t lineBegin = 0;
  // A finding is known by its line, severity and message; the first of equal ones is kept.
  std::unordered_set<std::string> seen; // for a line with many findings
  for (TFinding* f : order) {
    if (!sorted.empty() && sorted[lineBegin].Line != f->Line) {
      lineBegin = sorted.size();
      seen.clear();
    }
    bool again = false;
    if (sorted.size() - lineBegin < kFewFindings) {
      for (size_t i = lineBegin; i < sorted.size() && !again; ++i)
        again = sorted[i].Severity == f->Severity && sorted[i].Message == f->Message;
    } else {
      if (seen.empty())
        for (size_t i = lineBegin; i < sorted.size(); ++i)
          seen.insert(SeenKey(sorted[i]));
      again = !seen.insert(SeenKey(*f)).second;
    }
    if (!again) sorted.push_back(std::move(*f));
  }
  findings_.clear();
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
  const TFileLines lines(bytes);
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
