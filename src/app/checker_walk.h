// The walk of the questionnaire check: every listed test read with the program's own rules,
// step by step as the presses of a run read it, each step compared with the file's layout.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/checker_parts.h"
#include "app/questionnaire_file.h"
#include "app/text_room.h"

enum class TRole { TestName, Description, QuestionText, OptionText, ResultTitle, ResultText };

// The lowest and the highest total that the answers of a test can give.
struct TTotals {
  int64_t Lowest = 0;
  int64_t Highest = 0;
};

// A result block as the file lays it out: its key line, then title and text.
struct TResultBlock {
  int KeyLine;
  std::optional<int> Key; // nothing when the key line is no plain number
};

// What the search for an option passed over: nothing amiss, or not; and where the author
// meant the question to end, when that is plain.
struct TPassed {
  bool Clean;
  std::optional<int> MeantEnd;
};

class TWalk {
public:
  TWalk(const TFileLines& lines, TFindings& findings);
  // Walks every test that the list would show; returns their number.
  int Run();

private:
  // Reading, with lines named by their index among the reader's lines.
  int Here() const { return lines_.IndexAt(file_.LineOffset()); }
  std::string_view Text(int index) const { return lines_.Text(index); }
  void GoTo(int index);
  std::string LineName(int index) const;
  TFinding& Report(int index, TSeverity severity, std::string message);
  void Note(TFinding& finding, int index, std::string message);

  void WalkTest(int nameLine);
  void CheckSelection(int nameLine);
  // What rule 2 finds for the name on a line: how many matches, and the description lines
  // after the first and the last.
  struct TDescriptions {
    int Count = 0;
    int First = 0;
    int Last = 0;
  };
  TDescriptions Descriptions(int nameLine);
  void ComeBackTo(int place);
  std::optional<int> ReadOn(int passedFrom);
  std::optional<int> WalkQuestion(int marker, TTotals& totals);
  bool NextOptionOrTooMany(int count);
  TPassed CheckPassed(int marker, int from, int to);
  void CheckText(int index, TRole role);
  void ReportBadNumber(int index, const char* what);

  // The result section (checker_results.cpp).
  void WalkResults(int resultsMarker, const TTotals& totals);
  std::optional<std::vector<TResultBlock>> ReadResultLayout(int stopLine);
  void CheckKeys(int stopLine, const std::vector<TResultBlock>& blocks, int results);
  void CheckWhatResultsShow(int stopLine, const std::vector<TResultBlock>& blocks, int results);
  void CheckReach(int resultsMarker, const std::vector<int>& thresholds, const TTotals& totals);

  TQuestionnaireFile file_;
  std::string CurrentLine;
  const TFileLines& lines_;
  const TEqualLines equal_;
  TFindings& findings_;
  std::unique_ptr<TTextRoom> room_;
  std::unordered_map<int, TDescriptions> descriptions_; // by the first line of the name
  int testMarker_ = 0;
};
