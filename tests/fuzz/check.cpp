// The questionnaire check on any bytes. Its lines are those of a plain split of the bytes
// (a line ends at CR, with one LF after it belonging to the line end; SUB ends the data),
// wherever the line ends fall among the bytes it looks at together; what it counts beneath
// the lines is what a count byte by byte finds; the lines equal to a line it asks about are
// those a comparison of every line finds, in file order; and the whole check ends with its
// findings in line order and as many tests as the list would show.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/checker.h"
#include "app/checker_equal_lines.h"
#include "app/checker_lines.h"
#include "app/reading_rules.h"
#include "fuzz_support.h"

namespace {

constexpr char kSUB = 26;

// An input that starts with 0xFE and a byte gets that many bytes of filler in front (up to
// 127), so that its line ends fall anywhere among the checker's steps of 16 and 64 bytes.
std::string FileBytes(std::string_view input) {
  if (input.size() < 2 || static_cast<unsigned char>(input[0]) != 0xFE) return std::string(input);
  std::string bytes(static_cast<unsigned char>(input[1]) % 128, 'x');
  bytes += input.substr(2);
  return bytes;
}

std::vector<std::string_view> PlainLines(std::string_view data) {
  std::vector<std::string_view> lines;
  for (size_t start = 0; start < data.size();) {
    const size_t cr = data.find('\r', start);
    lines.push_back(data.substr(start, cr == std::string_view::npos ? cr : cr - start));
    if (cr == std::string_view::npos) break;
    start = cr + 1;
    if (start < data.size() && data[start] == '\n') ++start;
  }
  return lines;
}

void CheckSplit(const TFileLines& lines, const std::vector<std::string_view>& plain) {
  if (size_t(lines.Count()) != plain.size()) Broken("FileLines: not as many lines as the split");
  for (int i = 0; i < lines.Count(); ++i) {
    if (lines.Text(i) != plain[size_t(i)]) Broken("FileLines: a line is not the split's");
    if (lines.IndexAt(lines.Start(i)) != i) Broken("FileLines: a line's start names another");
  }
  if (lines.IndexAt(lines.Start(lines.Count())) != lines.Count())
    Broken("FileLines: the end of the data names a line");
}

void CheckCounts(const TFileLines& lines, std::string_view bytes) {
  const std::string_view data = lines.Data();
  size_t loneLfs = 0, loneCrs = 0;
  for (size_t i = 0; i < data.size(); ++i) {
    loneLfs += data[i] == '\n' && (i == 0 || data[i - 1] != '\r');
    loneCrs += data[i] == '\r' && (i + 1 == data.size() || data[i + 1] != '\n');
  }
  bool high = false;
  for (char c : bytes)
    high = high || static_cast<unsigned char>(c) > 0x7F;
  if (lines.Sub() != bytes.find(kSUB) || data != bytes.substr(0, bytes.find(kSUB)))
    Broken("FileLines: the data does not end at the first SUB");
  if (lines.LoneLfs() != loneLfs || lines.LoneCrs() != loneCrs)
    Broken("FileLines: lone line ends miscounted");
  if (lines.HasHighByte() != high) Broken("FileLines: a high byte missed or made up");
}

// The lines after "$nam" (two) and after a question marker (one) are asked about; every
// "$nam" is noted, and the first empty line.
void CheckNoted(const TFileLines& lines, const std::vector<std::string_view>& plain) {
  std::vector<int> markers;
  std::vector<bool> mustAsk(plain.size() + 2);
  int firstEmpty = -1;
  for (size_t i = 0; i < plain.size(); ++i) {
    if (plain[i].empty() && firstEmpty < 0) firstEmpty = int(i);
    if (plain[i] == kTestMarker) {
      markers.push_back(int(i));
      mustAsk[i + 1] = mustAsk[i + 2] = true;
    }
    if (plain[i] == kSingleChoiceMarker || plain[i] == kMultipleChoiceMarker) mustAsk[i + 1] = true;
  }
  if (lines.TestMarkers() != markers) Broken("FileLines: not every \"$nam\" noted");
  if (lines.FirstEmptyLine() != firstEmpty) Broken("FileLines: not the first empty line");
  std::vector<bool> asked(plain.size());
  for (const TFileLines::TAskedLine& a : lines.AskedLines()) {
    if (a.Line < 0 || size_t(a.Line) >= plain.size() || asked[size_t(a.Line)])
      Broken("FileLines: an asked line out of order or twice");
    asked[size_t(a.Line)] = true;
    if (a.Hash != uint32_t(HashText(plain[size_t(a.Line)])))
      Broken("FileLines: an asked line's hash is not its text's");
  }
  for (size_t i = 0; i < plain.size(); ++i)
    if (mustAsk[i] && !asked[i]) Broken("FileLines: a line the walk asks about is not asked");
}

// From its first equal line, the chain of an asked line goes through every line equal to it.
void CheckEqualLines(const TFileLines& lines, const std::vector<std::string_view>& plain) {
  std::map<std::string_view, std::vector<int>> linesOf;
  for (size_t i = 0; i < plain.size(); ++i)
    linesOf[plain[i]].push_back(int(i));
  const TEqualLines equal(lines);
  std::set<int> chained;
  for (const TFileLines::TAskedLine& a : lines.AskedLines()) {
    const std::vector<int>& same = linesOf[plain[size_t(a.Line)]];
    if (equal.FirstEqualLine(a.Line) != same.front())
      Broken("EqualLines: not the first equal line");
    if (!chained.insert(same.front()).second) continue; // its text's chain is known good
    std::vector<int> chain;
    for (int line = same.front(); line >= 0 && chain.size() <= same.size();
         line = equal.NextEqualLine(line))
      chain.push_back(line);
    if (chain != same) Broken("EqualLines: the chain is not every equal line in order");
  }
}

// Rule 1 on the plain lines: a "$nam" right after a "$nam" is that test's name.
int ListedTests(const std::vector<std::string_view>& plain) {
  int tests = 0;
  for (size_t i = 0; i < plain.size(); ++i) {
    if (plain[i] != kTestMarker) continue;
    ++tests;
    ++i; // the name
  }
  return tests;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = FileBytes(std::string_view(reinterpret_cast<const char*>(data), size));
  const TFileLines lines(bytes);
  const std::vector<std::string_view> plain = PlainLines(lines.Data());
  CheckSplit(lines, plain);
  CheckCounts(lines, bytes);
  CheckNoted(lines, plain);
  CheckEqualLines(lines, plain);

  const TCheckResult result = CheckQuestionnaire("cosm.opr", bytes);
  if (result.Tests != ListedTests(plain)) Broken("Check: not as many tests as the list shows");
  for (size_t i = 1; i < result.Findings.size(); ++i)
    if (result.Findings[i].Line < result.Findings[i - 1].Line)
      Broken("Check: findings out of line order");
  for (const TFinding& finding : result.Findings)
    if (FormatFinding("cosm.opr", finding).empty()) Broken("Check: a finding said nothing");
  return 0;
}
