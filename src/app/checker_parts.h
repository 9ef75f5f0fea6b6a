// The pieces of the questionnaire check, shared by its source files.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "app/checker.h"
#include "app/checker_equal_lines.h"
#include "app/checker_lines.h"
#include "app/reading_rules.h"

// Findings as they are made. A finding's reference stays valid until the next one is made:
// its notes are added right away.
class TFindings {
public:
  TFinding& Add(int line, TSeverity severity, std::string message);
  static void Note(TFinding& finding, int line, std::string message);
  // In line order, notes after their finding; a finding made twice is kept once. The
  // findings are handed over: none is left.
  std::vector<TFinding> Sorted();

private:
  std::vector<TFinding> findings_;
};

// Pieces of a message made into one, in one piece of memory.
std::string Joined(std::initializer_list<std::string_view> pieces);

// A blank, as the checker counts them: a space or a tab.
inline bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// A line from the file in double quotes, shortened, its control bytes written out.
std::string Quote(std::string_view text);

// Which marker a line is, written exactly: "$nam", one that begins a question, any other, or
// none. Inline, for the split asks it of every line that begins with "$".
enum class TMarker { Test, Question, Other, None };
inline TMarker MarkerOf(std::string_view line) {
  // A comparison with a marker whose length is known.
  const auto is = [line](std::string_view marker) {
    return line.size() == marker.size() &&
           std::memcmp(line.data(), marker.data(), marker.size()) == 0;
  };
  if (line.size() < 4 || line[0] != '$') return TMarker::None; // "$nam" and "$env" are shortest
  if (is(kTestMarker)) return TMarker::Test;
  if (is(kSingleChoiceMarker) || is(kMultipleChoiceMarker)) return TMarker::Question;
  if (is(kOptionMarker) || is(kOptionsEndMarker) || is(kResultsMarker) ||
      is(kThresholdsEndMarker) || is(kTestEndMarker))
    return TMarker::Other;
  return TMarker::None;
}
inline bool IsMarker(std::string_view line) {
  return MarkerOf(line) != TMarker::None;
}

// How many LFs stand without a CR before them.
size_t LoneLfs(std::string_view data);
// What lies beneath the reader: the encoding, line ends and a Ctrl+Z.
void CheckBytes(std::string_view bytes, const TFileLines& lines, TFindings& findings);
// Lines that look like markers but are not exactly one.
void CheckMarkerLookalikes(const TFileLines& lines, TFindings& findings);
// Every listed test walked as a run would walk it. Returns the number of tests listed.
int WalkTests(const TFileLines& lines, TFindings& findings);
