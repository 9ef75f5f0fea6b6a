// The questionnaire reader on any bytes. Its lines are those of a plain split of the bytes
// (a line ends at CR, with one LF after it belonging to the line end; SUB ends the data),
// wherever its blocks happen to end; a search stops at the first equal line; and the reading
// rules, walked the way a test run walks them, end each step on a line or in one of the
// errors the format defines. A file may send a run round in circles by design: the walk
// stops after as many steps as the test run's own check allows.
#include <cstdint>

#include "app/questionnaire_file.h"
#include "app/reading_rules.h"
#include "fuzz_support.h"

namespace {

// The reader takes its file in blocks of this size. An input that starts with 0xFF and an
// offset byte gets a filler line in front, so that a block ends that far into its bytes.
constexpr size_t kBlockSize = 64 * 1024;
constexpr int kTestsWalked = 4;
constexpr int kStepsPerTest = 200;

std::string FileBytes(std::string_view input) {
  if (input.size() < 2 || static_cast<unsigned char>(input[0]) != 0xFF) return std::string(input);
  const size_t filler = kBlockSize - static_cast<unsigned char>(input[1]);
  std::string bytes(filler - 2, 'x');
  bytes += "\r\n";
  bytes += input.substr(2);
  return bytes;
}

std::vector<std::string> PlainLines(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find('\x1a'));
  std::vector<std::string> lines;
  for (size_t start = 0; start < bytes.size();) {
    size_t cr = bytes.find('\r', start);
    lines.emplace_back(bytes.substr(start, cr == std::string_view::npos ? cr : cr - start));
    if (cr == std::string_view::npos) break;
    start = cr + 1;
    if (start < bytes.size() && bytes[start] == '\n') ++start;
  }
  return lines;
}

std::string LineOr(const std::vector<std::string>& lines, size_t at) {
  return at < lines.size() ? lines[at] : std::string();
}

void CheckLines(TQuestionnaireFile& file, const std::vector<std::string>& lines) {
  file.Rewind();
  std::string line;
  for (const std::string& expected : lines)
    if (!file.ReadLine(line) || line != expected) Broken("ReadLine: not the line of the file");
  for (int past = 0; past < 2; ++past)
    if (!file.Eof() || file.ReadLine(line) || !line.empty())
      Broken("ReadLine: the end of the data did not read as empty lines");
}

// From the top, a search for `text` stops on its first equal line, or at the end.
void CheckSearch(TQuestionnaireFile& file, const std::vector<std::string>& lines,
                 const std::string& text) {
  size_t first = 0;
  while (first < lines.size() && lines[first] != text)
    ++first;
  file.Rewind();
  std::string line = "?";
  const bool found = file.ReadUntil(text, line);
  if (found != (first < lines.size()) || line != (found ? text : ""))
    Broken("ReadUntil: did not stop on the first equal line");
  std::string next;
  file.ReadLine(next);
  if (next != LineOr(lines, first + 1)) Broken("ReadUntil: reading went on from the wrong line");
}

// Rule 1 on the plain lines: the line after each "$nam", which is not itself compared.
std::vector<std::string> ExpectedNames(const std::vector<std::string>& lines) {
  std::vector<std::string> names;
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == kTestMarker) names.push_back(LineOr(lines, ++i));
  return names;
}

// Walks one test the way the advance button does, ticking the first option of each question.
void WalkTest(TQuestionnaireFile& file, const std::string& name) {
  std::string CurrentLine, shown;
  ReadDescription(file, CurrentLine, name, [&](const std::string& d) { shown = d; });
  uint32_t total = 0;
  try {
    for (int step = 0; step < kStepsPerTest; ++step) {
      if (FindPlace(file, CurrentLine, shown) == TNextSection::Results) {
        const std::vector<int> thresholds = ReadThresholds(file, CurrentLine);
        int result = 1;
        for (size_t k = 0; k < thresholds.size(); ++k)
          if (int32_t(total) >= thresholds[k]) result = int(k) + 1;
        ReadResultBlocks(file, CurrentLine, result, [](const std::string&, const std::string&) {});
        return;
      }
      shown = ReadNextLine(file, CurrentLine);
      for (int count = 0; NextOption(file, CurrentLine, count); ++count) {
        ReadOptionText(file, CurrentLine);
        const int score = ReadScore(file, CurrentLine);
        if (count == 0) total += uint32_t(score);
        ReadLineAfterScore(file, CurrentLine);
      }
    }
  } catch (const EQuestionnaireError&) {
  } catch (const EConvertError&) {
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = FileBytes(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::vector<std::string> lines = PlainLines(bytes);
  TQuestionnaireFile file;
  file.Open(Scratch().Write("cosm.opr", bytes));

  CheckLines(file, lines);
  for (const std::string& text : {LineOr(lines, lines.size() / 2), LineOr(lines, lines.size() - 1),
                                  std::string(kTestMarker), std::string("\x01 absent")})
    CheckSearch(file, lines, text);

  std::string CurrentLine;
  const std::vector<std::string> names = ReadTestNames(file, CurrentLine);
  if (names != ExpectedNames(lines)) Broken("ReadTestNames: not the lines after \"$nam\"");
  for (size_t k = 0; k < names.size() && k < kTestsWalked; ++k)
    WalkTest(file, names[k]);
  return 0;
}
