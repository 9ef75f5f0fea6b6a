/*
 * Tests LineSplitter, which takes bytes piece by piece and appends to a vector the file position
 * where each next line starts, and LineTextLength, which gives a line's length without its end.
 * SplitInPieces feeds a text cut at given places, cuts each line out from those starts and
 * compares them with ReferenceSplit for every single cut and for one byte at a time.
 */
#include "lines/line_splitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lines/reference_split.h"

namespace {

// The lines found by feeding `text` in the pieces given by `cuts`, read back from their starts.
std::vector<std::string> SplitInPieces(const std::string& text, std::vector<size_t> cuts) {
  lines::LineSplitter splitter;
  // The first line's start at 0 is never reported, since only ends give new starts.
  std::vector<uint64_t> starts{0};
  // A last cut at the text's size feeds what follows the final given cut.
  cuts.push_back(text.size());
  size_t from = 0;
  for (size_t cut : cuts) {
    splitter.Feed(text.data() + from, cut - from, starts);
    from = cut;
  }
  std::vector<std::string> result;
  for (size_t i = 0; i < starts.size(); ++i) {
    size_t end = i + 1 < starts.size() ? starts[i + 1] : text.size();
    // A text ending in a line end leaves a start at its size, as "a\n" gives {0, 2}; that empty
    // tail is no line.
    if (i + 1 == starts.size() && end == starts[i]) break; // nothing after the last end
    result.push_back(
        text.substr(starts[i], lines::LineTextLength(text.data() + starts[i], end - starts[i])));
  }
  return result;
}

TEST(LineSplitter, EveryCutOfEveryEndingGivesTheSameLines) {
  const std::string texts[] = {
      "",
      "a",
      "a\n",
      "a\r\n",
      "a\r",
      "\n",
      "\r\n",
      "\r",
      "\n\n",
      "\r\r",
      "\r\n\r\n",
      "\n\r",
      "ab\r\ncd",
      "ab\rcd\nef",
      "x\r\r\ny\r",
      "one\ntwo\r\nthree\rfour",
      "\r\n\n\r\r\n",
  };
  for (const std::string& text : texts) {
    auto expected = lines_test::ReferenceSplit(text);
    EXPECT_EQ(SplitInPieces(text, {}), expected) << testing::PrintToString(text);
    // Cuts at 0 and at the size feed empty pieces, which must change nothing.
    for (size_t cut = 0; cut <= text.size(); ++cut)
      EXPECT_EQ(SplitInPieces(text, {cut}), expected)
          << testing::PrintToString(text) << " cut at " << cut;
    std::vector<size_t> bytewise;
    for (size_t cut = 1; cut < text.size(); ++cut)
      bytewise.push_back(cut);
    EXPECT_EQ(SplitInPieces(text, bytewise), expected) << testing::PrintToString(text);
  }
}

TEST(LineSplitter, ACrAtThePieceEndWaitsForTheNextByte) {
  lines::LineSplitter splitter;
  std::vector<uint64_t> starts;
  // The CR could begin a CR LF, so no start is reported until the next byte is seen.
  splitter.Feed("ab\r", 3, starts);
  EXPECT_TRUE(starts.empty());
  EXPECT_TRUE(splitter.PendingCr());
  splitter.Feed("\ncd", 3, starts);
  // The LF completes the CR LF, so the next line starts after it, at 4, and 6 bytes have been fed.
  EXPECT_EQ(starts, std::vector<uint64_t>{4});
  EXPECT_FALSE(splitter.PendingCr());
  EXPECT_EQ(splitter.Position(), 6u);
}

TEST(LineSplitter, LineTextDropsOnlyTheLineEnd) {
  struct Case {
    std::string bytes;
    size_t length;
  } cases[] = {{"abc\n", 3}, {"abc\r\n", 3}, {"abc\r", 3},         {"abc", 3},
               {"\n", 0},    {"", 0},        {"a\tb \x1b[1m\n", 8}};
  for (const Case& c : cases)
    EXPECT_EQ(lines::LineTextLength(c.bytes.data(), c.bytes.size()), c.length)
        << testing::PrintToString(c.bytes);
}

} // namespace
