// The reading rules of the questionnaire file. Each call is one step on the open file with
// CurrentLine as the line last read, so the test run can create its controls between steps.
// No rule builds a model of the file: every search starts again at the first line.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/questionnaire_file.h"
#include "vcl/sysutils.h"

// A file that ends where a rule still needs a line, or that exceeds the format's limits.
class EQuestionnaireError : public Exception {
public:
  using Exception::Exception;
};

// Marker lines, each a whole line exactly as written.
inline constexpr std::string_view kTestMarker = "$nam";
inline constexpr std::string_view kSingleChoiceMarker = "$vop-c";
inline constexpr std::string_view kMultipleChoiceMarker = "$vop-r";
inline constexpr std::string_view kOptionMarker = "$var";
inline constexpr std::string_view kOptionsEndMarker = "$env";
inline constexpr std::string_view kResultsMarker = "$otv";
inline constexpr std::string_view kThresholdsEndMarker = "$stop";
inline constexpr std::string_view kTestEndMarker = "$end";

constexpr int kMaxOptions = 9;
constexpr int kMaxThresholds = 10;

// Reads the next line into CurrentLine ("" past the end) and returns it.
const std::string& ReadNextLine(TQuestionnaireFile& file, std::string& CurrentLine);

// Rule 1: the line after every "$nam", in file order, read from the first line to the end.
// onName, when given, sees each name while it is the line last read.
std::vector<std::string>
ReadTestNames(TQuestionnaireFile& file, std::string& CurrentLine,
              const std::function<void(const std::string& name)>& onName = {});

// Rule 2: every line equal to `name` makes the next line a description; onMatch sees each
// in file order, so the last one is what stays. Returns the number of matches.
int ReadDescription(TQuestionnaireFile& file, std::string& CurrentLine, const std::string& name,
                    const std::function<void(const std::string& description)>& onMatch);

enum class TNextSection { SingleChoice, MultipleChoice, Results };

// Rule 3: rewinds, stops at the first line equal to `shownText`, then from that very line reads
// on to "$vop-c", "$vop-r" or "$otv". CurrentLine is left on that marker.
TNextSection FindPlace(TQuestionnaireFile& file, std::string& CurrentLine,
                       const std::string& shownText);
// The two steps of rule 3 one by one, for a caller that wants to see the place itself.
void FindShownText(TQuestionnaireFile& file, std::string& CurrentLine,
                   const std::string& shownText);
TNextSection ReadOnToSection(TQuestionnaireFile& file, std::string& CurrentLine);

// Rule 4, in steps, starting with the question text as CurrentLine. NextOption is false when
// CurrentLine is "$env" (the question is complete); otherwise it reads on to "$var", passing
// over any "$env", and fails if `optionCount` options already fill the question. Every step
// that meets the end of the data fails with '"$env" expected'.
bool NextOption(TQuestionnaireFile& file, std::string& CurrentLine, int optionCount);
const std::string& ReadOptionText(TQuestionnaireFile& file, std::string& CurrentLine);
int ReadScore(TQuestionnaireFile& file, std::string& CurrentLine);
// The line after a score, on which NextOption decides between "$env" and another option.
void ReadLineAfterScore(TQuestionnaireFile& file, std::string& CurrentLine);

// Rule 5: with "$otv" current, the number lines up to "$stop"; CurrentLine ends on "$stop".
// Past the end of the data the lines are empty and fail to convert.
std::vector<int> ReadThresholds(TQuestionnaireFile& file, std::string& CurrentLine);

// Rule 6: from the "$stop" line to "$end", every line equal to the decimal result number is a
// key; the title and text after it go to onMatch. An exception from onMatch ends the scan;
// the end of the data fails with '"$end" expected'.
void ReadResultBlocks(
    TQuestionnaireFile& file, std::string& CurrentLine, int resultNumber,
    const std::function<void(const std::string& title, const std::string& text)>& onMatch);
