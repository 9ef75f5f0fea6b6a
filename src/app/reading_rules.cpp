/*
 * Implements the reading rules as short steps over one questionnaire file, with the caller's
 * CurrentLine holding the line last read between calls. The searches for names, descriptions and
 * the shown text rewind first and then search with ReadUntil, so they do not depend on where an
 * earlier step left the file. The option and result steps instead read forward from CurrentLine
 * and must be called in the order of the file's format. Where a line is required, reaching the end
 * throws EQuestionnaireError naming the marker still awaited.
 */
#include "app/reading_rules.h"

namespace {

[[noreturn]] void ThrowEndOfData(const std::string& expected) {
  throw EQuestionnaireError("Unexpected end of the questionnaire file: " + expected + " expected");
}

std::string Quoted(std::string_view marker) {
  std::string quoted(1, '"');
  quoted.append(marker).push_back('"');
  return quoted;
}

// A read where the format requires a line: past the end of the data the file would only
// repeat empty lines, so the step fails instead of searching on for ever.
void ReadRequiredLine(TQuestionnaireFile& file, std::string& CurrentLine,
                      std::string_view awaitedMarker) {
  // Eof is tested before reading, so the file's last line is still returned and only a read beyond
  // it throws.
  if (file.Eof()) ThrowEndOfData(Quoted(awaitedMarker));
  file.ReadLine(CurrentLine);
}

bool IsSectionMarker(const std::string& line) {
  return line == kSingleChoiceMarker || line == kMultipleChoiceMarker || line == kResultsMarker;
}

} // namespace

const std::string& ReadNextLine(TQuestionnaireFile& file, std::string& CurrentLine) {
  file.ReadLine(CurrentLine);
  return CurrentLine;
}

std::vector<std::string> ReadTestNames(TQuestionnaireFile& file, std::string& CurrentLine,
                                       const std::function<void(const std::string& name)>& onName) {
  std::vector<std::string> names;
  file.Rewind();
  // No "$nam" gives an empty list; a "$nam" on the last line gives an empty name, since the read
  // past the end yields "".
  while (file.ReadUntil(kTestMarker, CurrentLine)) {
    names.push_back(ReadNextLine(file, CurrentLine));
    if (onName) onName(names.back());
  }
  return names;
}

int ReadDescription(TQuestionnaireFile& file, std::string& CurrentLine, const std::string& name,
                    const std::function<void(const std::string& description)>& onMatch) {
  int matches = 0;
  file.Rewind();
  while (file.ReadUntil(name, CurrentLine)) {
    // onMatch must be set here, unlike onName above.
    ++matches;
    onMatch(ReadNextLine(file, CurrentLine));
  }
  return matches;
}

TNextSection FindPlace(TQuestionnaireFile& file, std::string& CurrentLine,
                       const std::string& shownText) {
  // Both steps in one call; CurrentLine ends on the section marker.
  FindShownText(file, CurrentLine, shownText);
  return ReadOnToSection(file, CurrentLine);
}

void FindShownText(TQuestionnaireFile& file, std::string& CurrentLine,
                   const std::string& shownText) {
  file.Rewind();
  if (!file.ReadUntil(shownText, CurrentLine))
    throw EQuestionnaireError(
        "The text on the screen was not found again in the questionnaire file");
}

TNextSection ReadOnToSection(TQuestionnaireFile& file, std::string& CurrentLine) {
  // The place itself may already be the marker.
  while (!IsSectionMarker(CurrentLine)) {
    // Eof is tested before each read, so a missing marker fails with all three named instead of
    // reading empty lines for ever.
    if (file.Eof())
      ThrowEndOfData(Quoted(kSingleChoiceMarker) + ", " + Quoted(kMultipleChoiceMarker) + " or " +
                     Quoted(kResultsMarker));
    file.ReadLine(CurrentLine);
  }
  if (CurrentLine == kSingleChoiceMarker) return TNextSection::SingleChoice;
  if (CurrentLine == kMultipleChoiceMarker) return TNextSection::MultipleChoice;
  return TNextSection::Results;
}

bool NextOption(TQuestionnaireFile& file, std::string& CurrentLine, int optionCount) {
  // Tested before any read: after ReadLineAfterScore, a "$env" line ends the question.
  if (CurrentLine == kOptionsEndMarker) return false;
  // The search for "$var" passes over any "$env" it meets.
  while (CurrentLine != kOptionMarker)
    ReadRequiredLine(file, CurrentLine, kOptionsEndMarker);
  // optionCount counts the options already read, so with kMaxOptions 9 the tenth "$var" throws.
  if (optionCount >= kMaxOptions)
    throw EQuestionnaireError(Format("A question may have at most %d options", kMaxOptions));
  return true;
}

const std::string& ReadOptionText(TQuestionnaireFile& file, std::string& CurrentLine) {
  ReadRequiredLine(file, CurrentLine, kOptionsEndMarker);
  return CurrentLine;
}

int ReadScore(TQuestionnaireFile& file, std::string& CurrentLine) {
  ReadRequiredLine(file, CurrentLine, kOptionsEndMarker);
  return StrToInt(CurrentLine);
}

void ReadLineAfterScore(TQuestionnaireFile& file, std::string& CurrentLine) {
  ReadRequiredLine(file, CurrentLine, kOptionsEndMarker);
}

std::vector<int> ReadThresholds(TQuestionnaireFile& file, std::string& CurrentLine) {
  std::vector<int> thresholds;
  // Past the end the lines are empty and fail to convert, so a missing "$stop" cannot hang.
  for (ReadNextLine(file, CurrentLine); CurrentLine != kThresholdsEndMarker;
       ReadNextLine(file, CurrentLine)) {
    // Converted before the count check, so a bad line fails on conversion first; with
    // kMaxThresholds 10 the eleventh number throws.
    int value = StrToInt(CurrentLine);
    if (static_cast<int>(thresholds.size()) == kMaxThresholds)
      throw EQuestionnaireError(Format("A test may have at most %d thresholds", kMaxThresholds));
    thresholds.push_back(value);
  }
  return thresholds;
}

void ReadResultBlocks(
    TQuestionnaireFile& file, std::string& CurrentLine, int resultNumber,
    const std::function<void(const std::string& title, const std::string& text)>& onMatch) {
  // The key is the decimal text of resultNumber, so 3 gives "3", compared with whole lines.
  const std::string key = IntToStr(resultNumber);
  std::string title;
  // Every matching key is applied in turn, so the last block in the file wins.
  while (CurrentLine != kTestEndMarker) {
    // A key's title and text are consumed by the reads below, so a title or text equal to the key
    // is not taken as another key.
    if (CurrentLine == key) {
      ReadRequiredLine(file, CurrentLine, kTestEndMarker);
      title = CurrentLine;
      ReadRequiredLine(file, CurrentLine, kTestEndMarker);
      onMatch(title, CurrentLine);
    }
    // One read each pass: after a block, the line following its text is the next one tested.
    ReadRequiredLine(file, CurrentLine, kTestEndMarker);
  }
}
