// The walk through a test's result section: thresholds, result blocks, and which results
// the totals can reach.
#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "app/checker_walk.h"
#include "app/reading_rules.h"

namespace {

// True when the first non-blank character is a digit or a sign; an empty or all-blank line gives
// false. ReadResultLayout starts a block on such a line, so "-3" begins one even though KeyOf then
// rejects it.
bool StartsLikeNumber(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  return first != std::string_view::npos &&
         (std::isdigit(static_cast<unsigned char>(text[first])) || text[first] == '+' ||
          text[first] == '-');
}

// A key is the result's number in plain decimal: "1", "2", ... with nothing else.
std::optional<int> KeyOf(std::string_view text) {
  // At most nine digits keeps the value within an int. A leading '0' rules out "0" and "01", and
  // any sign, blank or other character gives nothing. For "12" the loop gives 1, then 1*10+2 = 12.
  if (text.empty() || text.size() > 9 || text[0] == '0' ||
      text.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  int key = 0;
  for (const char digit : text)
    key = key * 10 + (digit - '0');
  return key;
}

std::string Number(int64_t value) {
  return std::to_string(value);
}

} // namespace

void TWalk::WalkResults(int resultsMarker, const TTotals& totals) {
  std::vector<int> thresholds;
  try {
    thresholds = ReadThresholds(file_, CurrentLine);
  } catch (const EConvertError&) {
    // The reader stopped on the line it could not read. An index at or past the count means the
    // file ran out first.
    const int bad = Here();
    if (bad >= lines_.Count())
      Report(resultsMarker, TSeverity::Error,
             "the result section has no \"$stop\": the file ends first");
    else if (IsMarker(Text(bad)))
      Report(bad, TSeverity::Error,
             Quote(Text(bad)) + " stands where a threshold or \"$stop\" should be");
    else
      ReportBadNumber(bad, "threshold");
    return;
  } catch (const EQuestionnaireError&) {
    Report(Here(), TSeverity::Error,
           "a test has at most " + Number(kMaxThresholds) +
               " thresholds: the run stops with an error here");
    return;
  }
  // Once the thresholds are read, the reader stands on the line that ended them, and the layout is
  // read on from there.
  const int stop = Here();
  const std::optional<std::vector<TResultBlock>> blocks = ReadResultLayout(stop);
  if (!blocks) return;
  // Without thresholds there is still one result. Three thresholds give results 1 to 3; none gives
  // only result 1.
  const int results = std::max(1, static_cast<int>(thresholds.size()));
  CheckKeys(stop, *blocks, results);
  CheckWhatResultsShow(stop, *blocks, results);
  CheckReach(resultsMarker, thresholds, totals);
}

// The blocks as the author laid them out, from "$stop" to "$end".
std::optional<std::vector<TResultBlock>> TWalk::ReadResultLayout(int stopLine) {
  std::vector<TResultBlock> blocks;
  for (int i = stopLine + 1;;) {
    if (i >= lines_.Count()) {
      Report(stopLine, TSeverity::Error, "the result section has no \"$end\": the file ends first");
      return std::nullopt;
    }
    const std::string_view text = Text(i);
    if (text == kTestEndMarker) return blocks;
    if (text == kTestMarker) {
      TFinding& f = Report(stopLine, TSeverity::Error,
                           "the result section has no \"$end\" before the next test");
      Note(f, i, "the next test begins here");
      return std::nullopt;
    }
    // Empty lines are skipped silently and other lines that don't begin like a number are skipped
    // with a warning; neither begins a block.
    if (text.empty() || !StartsLikeNumber(text)) {
      if (!text.empty())
        Report(i, TSeverity::Warning,
               Quote(text) + " is passed over: a result block begins with its number");
      ++i;
      continue;
    }
    // A block whose key is invalid is still kept. CheckWhatResultsShow then gives its title and
    // text lines their roles and counts its key line as a layout key.
    blocks.push_back({i, KeyOf(text)});
    if (!blocks.back().Key)
      Report(i, TSeverity::Error,
             Quote(text) + " is no result key: keys are plain numbers (1, 2, 3) with no sign, "
                           "blank or leading zero");
    // A key on line i needs lines i+1 and i+2 before "$end". If either is missing, the whole
    // layout is dropped.
    for (int line : {i + 1, i + 2}) {
      if (line >= lines_.Count() || Text(line) == kTestEndMarker) {
        Report(i, TSeverity::Error, "the result block has no title and text before \"$end\"");
        return std::nullopt;
      }
    }
    CheckText(i + 1, TRole::ResultTitle);
    CheckText(i + 2, TRole::ResultText);
    // Skipping the title and text means a title that looks like a number is never taken for a key
    // here; CheckWhatResultsShow looks for that case itself.
    i += 3;
  }
}

// Blocks with no key are skipped. A repeated key is reported with a note on its first block and is
// checked no further. Example: with 2 results and keys 1 and 3, key 3 is warned as picked by no
// threshold, and result 2 is reported as having no block.
void TWalk::CheckKeys(int stopLine, const std::vector<TResultBlock>& blocks, int results) {
  std::map<int, int> firstBlock;
  int highest = 0;
  for (const TResultBlock& block : blocks) {
    if (!block.Key) continue;
    const int key = *block.Key;
    const std::string result = "result " + Number(key);
    if (auto first = firstBlock.find(key); first != firstBlock.end()) {
      TFinding& f = Report(block.KeyLine, TSeverity::Error,
                           "a second block for " + result + ": only the last one is shown");
      Note(f, first->second, "the first block for " + result);
      continue;
    }
    firstBlock[key] = block.KeyLine;
    if (key > results)
      Report(block.KeyLine, TSeverity::Warning,
             "no threshold picks " + result + ": the test has " + Number(results) +
                 (results == 1 ? " result" : " results"));
    else if (key < highest)
      Report(block.KeyLine, TSeverity::Warning,
             result + " comes after result " + Number(highest) + ": keep the blocks in order");
    highest = std::max(highest, key);
  }
  for (int key = 1; key <= results; ++key)
    if (!firstBlock.count(key))
      Report(
          stopLine, TSeverity::Error,
          Joined({"no block for result ", Number(key), ": a total that picks it shows nothing"}));
}

// Rule 6 for every result the thresholds can pick: a title or text equal to the number is
// taken for a key, and the two lines after it are shown instead.
void TWalk::CheckWhatResultsShow(int stopLine, const std::vector<TResultBlock>& blocks,
                                 int results) {
  std::set<int> keyLines;
  std::map<int, TRole> roles;
  for (const TResultBlock& block : blocks) {
    keyLines.insert(block.KeyLine);
    roles[block.KeyLine + 1] = TRole::ResultTitle;
    roles[block.KeyLine + 2] = TRole::ResultText;
  }
  for (int result = 1; result <= results; ++result) {
    std::vector<int> keys;
    // Each result is read again from the "$stop" line with the program's own reader. The callback
    // records the line two above where the reader stands, which is the line it took for that
    // result's key.
    GoTo(stopLine);
    try {
      ReadResultBlocks(file_, CurrentLine, result,
                       [&](const std::string&, const std::string&) { keys.push_back(Here() - 2); });
    } catch (const EQuestionnaireError&) {
      // A line taken for a key read on past "$end"; that line is reported below.
    }
    for (int line : keys) {
      // Lines the layout also found as keys are expected. Any other line is a title, text or
      // passed-over line that the reader took for a key.
      if (keyLines.count(line)) continue;
      auto role = roles.find(line);
      const std::string what = role == roles.end()                  ? "the line"
                               : role->second == TRole::ResultTitle ? "the result title"
                                                                    : "the result text";
      Report(line, TSeverity::Error,
             what + " " + Quote(Text(line)) + " is read as the key of result " + Number(result) +
                 ": the two lines after it are shown for that result");
    }
  }
}

// Judged from the lowest and highest totals: the totals that pick result r run from its
// threshold up to below every later threshold (and, for result 1, below all of them).
void TWalk::CheckReach(int resultsMarker, const std::vector<int>& thresholds,
                       const TTotals& totals) {
  const int count = static_cast<int>(thresholds.size());
  const int64_t lowest = totals.Lowest, highest = totals.Highest;
  // Example: thresholds 0, 10, 5 with totals 0 to 20. Result 1 covers 0 to 4 and result 3 covers 5
  // to 20. Result 2 would run from 10 to min(20, 5 - 1) = 4, an empty range, so it is reported
  // with threshold 3 named as the later one.
  for (int r = 1; r <= count; ++r) {
    const int64_t own = thresholds[size_t(r - 1)];
    const int64_t from = std::max(lowest, own);
    int64_t to = highest;
    for (int later = r; later < count; ++later)
      to = std::min<int64_t>(to, int64_t(thresholds[size_t(later)]) - 1);
    if (from <= to) continue;
    // Result 1 also takes the totals below every threshold, so it is reachable whenever the lowest
    // total is under the smallest threshold.
    if (r == 1 && lowest < *std::min_element(thresholds.begin(), thresholds.end())) continue;

    // The r-th threshold is taken to stand r lines after the results marker, one threshold per
    // line.
    const int line = resultsMarker + r;
    if (own > highest) {
      Report(line, TSeverity::Warning,
             "threshold " + Number(own) + " is never reached (totals run from " + Number(lowest) +
                 " to " + Number(highest) + "): result " + Number(r) + " is never shown");
      continue;
    }
    // The first later threshold at or below `from` is reached by every total that reaches this
    // one, so that later threshold is the one named.
    int later = r;
    while (later < count && thresholds[size_t(later)] > from)
      ++later;
    Report(line, TSeverity::Warning,
           "result " + Number(r) + " is never shown: every total that reaches threshold " +
               Number(r) + " also reaches threshold " + Number(later + 1) + ", which comes later");
  }
}
