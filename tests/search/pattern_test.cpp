/*
 * Checks search::Pattern by how it behaves. Every match is a half-open range of byte offsets into
 * the line, so a two-byte Cyrillic letter spans two offsets. Plain and regex patterns both use
 * smart case. A search can start from a byte or end before one. A pattern that cannot be used, or
 * matching that costs too much, throws. FindAllTest runs one table of FindCase rows through
 * FindAll, and each remaining test loops over a small table of its own.
 */
#include <gtest/gtest.h>

#include "search/pattern.h"

namespace search {
namespace {

using Mode = PatternMode;

// One row of the table: a Pattern is built from pattern and mode, FindAll runs on line, and the
// result must equal matches in order, each as a [start, end) pair of byte offsets.
struct FindCase {
  const char* pattern;
  Mode mode;
  const char* line;
  std::vector<Match> matches;
};

// gtest finds this overload by argument-dependent lookup and uses it to name a failing row
// readably.
void PrintTo(const FindCase& c, std::ostream* out) {
  *out << (c.mode == Mode::kPlain ? "plain " : "regex ") << c.pattern << " in " << c.line;
}

class FindAllTest : public testing::TestWithParam<FindCase> {};

TEST_P(FindAllTest, FindsEveryMatchAsBytesOfTheLine) {
  const FindCase& c = GetParam();
  Pattern pattern(c.pattern, c.mode);
  // The whole vectors are compared, so a missing, extra or reordered match fails the row.
  EXPECT_EQ(pattern.FindAll(c.line), c.matches);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, FindAllTest,
    testing::Values(
        // Smart case: lower case finds every case, a capital only its own.
        FindCase{"error", Mode::kPlain, "An ERROR, an Error", {{3, 8}, {13, 18}}},
        FindCase{"Error", Mode::kPlain, "An ERROR, an Error", {{13, 18}}},
        FindCase{"привет", Mode::kPlain, "Привет, ПРИВЕТ", {{0, 12}, {14, 26}}},
        FindCase{"Привет", Mode::kPlain, "Привет, ПРИВЕТ", {{0, 12}}},
        FindCase{"ошибка", Mode::kPlain, "Ошибка: ОШИБКА", {{0, 12}, {14, 26}}},
        // A fold that changes a character's length still gives the line's own bytes: the
        // Kelvin sign (three bytes) folds to k (one).
        FindCase{"k.", Mode::kPlain, "1 \u212A. 2 k.", {{2, 6}, {9, 11}}},
        FindCase{"ks", Mode::kPlain, "\u212A\u017F", {{0, 5}}},
        FindCase{"σοφος", Mode::kPlain, "ΣΟΦΟΣ σοφος", {{0, 10}, {11, 21}}},
        FindCase{"a.b", Mode::kPlain, "axb a.b", {{4, 7}}},
        // Regular expressions, with Unicode properties.
        FindCase{"\\p{L}+", Mode::kRegex, "ab 12 где", {{0, 2}, {6, 12}}},
        FindCase{"при\\w+", Mode::kRegex, "ПРИВЕТ мир", {{0, 12}}},
        FindCase{"H\\w+", Mode::kRegex, "hello Hello", {{6, 11}}},
        // \p{Lu} is no capital of the pattern: the rest ignores case.
        FindCase{"\\p{Lu}ello", Mode::kRegex, "Hello HELLO hello", {{0, 5}, {6, 11}}},
        // Empty matches: once at each position, to the end of the line.
        FindCase{"x*", Mode::kRegex, "ab", {{0, 0}, {1, 1}, {2, 2}}},
        FindCase{"a*", Mode::kRegex, "baa", {{0, 0}, {1, 3}, {3, 3}}},
        FindCase{"", Mode::kPlain, "жz", {{0, 0}, {2, 2}, {3, 3}}},
        FindCase{"^", Mode::kRegex, "", {{0, 0}}},
        // Lines that are not valid UTF-8: the broken bytes match nothing and split nothing.
        FindCase{"b", Mode::kPlain, "a\xff b\xc3", {{3, 4}}},
        FindCase{"\xc3\xa9", Mode::kPlain, "\xc3\xc3\xa9\xa9", {{1, 3}}},
        FindCase{"\\w+", Mode::kRegex, "a\xff\x62\xe2\x82", {{0, 1}, {2, 3}}},
        FindCase{".", Mode::kRegex, "\xc3(", {{1, 2}}},
        FindCase{"", Mode::kPlain, "\xb5x", {{0, 0}, {1, 1}, {2, 2}}}));

// Only capitals written literally turn case on: escapes such as \p{Lu}, \W or \x{41}, a group name
// and the (*UCP) verb leave it off, while letters inside \Q...\E, a literal Ж and the class range
// [A-Z] turn it on.
TEST(Pattern, CapitalLettersTurnCaseOn) {
  const struct {
    const char* text;
    Mode mode;
    bool case_sensitive;
  } cases[] = {
      {"abc", Mode::kPlain, false},
      {"abC", Mode::kPlain, true},
      {"привет мир", Mode::kPlain, false},
      {"приВет", Mode::kPlain, true},
      {"σ", Mode::kPlain, false},
      {"Σ", Mode::kPlain, true},
      {"\\p{Lu}\\W\\S\\D", Mode::kRegex, false},
      {"\\x{41}\\N{U+42}", Mode::kRegex, false},
      {"(?<Name>x)\\k<Name>", Mode::kRegex, false},
      {"(*UCP)x", Mode::kRegex, false},
      {"(?<=a)b", Mode::kRegex, false},
      {"\\QAbc\\E", Mode::kRegex, true},
      {"\\d+Ж", Mode::kRegex, true},
      {"[A-Z]", Mode::kRegex, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Pattern(c.text, c.mode).CaseSensitive(), c.case_sensitive) << c.text;
  }
}

// FindFirst searches from a byte; FindLast takes the last of the matches FindAll would give that
// end at or before a byte, and without a byte it searches the whole line.
TEST(Pattern, FirstFromAndLastBeforeAByte) {
  for (Mode mode : {Mode::kPlain, Mode::kRegex}) {
    Pattern pattern("aa", mode);
    EXPECT_EQ(pattern.FindFirst("aaaaa", 0), (Match{0, 2}));
    EXPECT_EQ(pattern.FindFirst("aaaaa", 1), (Match{1, 3}));
    EXPECT_EQ(pattern.FindFirst("aaaaa", 4), std::nullopt);
    // A start past the line's end gives no match rather than an error.
    EXPECT_EQ(pattern.FindFirst("aaaaa", 9), std::nullopt);
    // Backward, the matches FindAll gives: [0, 2) and [2, 4).
    EXPECT_EQ(pattern.FindLast("aaaaa"), (Match{2, 4}));
    // The bound 2 admits only matches ending at or before byte 2, so [2, 4) is passed over and [0,
    // 2) is found.
    EXPECT_EQ(pattern.FindLast("aaaaa", 2), (Match{0, 2}));
    EXPECT_EQ(pattern.FindLast("aaaaa", 0), std::nullopt);
  }
  // A byte inside a character moves on to the next character.
  Pattern cyrillic("ж", Mode::kPlain);
  // Byte 1 lies inside the first ж, which spans bytes 0 and 1, so the search starts at byte 2.
  EXPECT_EQ(cyrillic.FindFirst("жж", 1), (Match{2, 4}));
  // Byte 3 lies inside the second ж and rounds up to 4, so [2, 4) still ends within the bound.
  EXPECT_EQ(cyrillic.FindLast("жж", 3), (Match{2, 4}));
}

// PatternError carries the reason as what() and the byte offset of the problem; for broken UTF-8
// that is where the bad sequence begins, 2 in both rows.
TEST(Pattern, PatternsThatCannotBeUsedSayWhereAndWhy) {
  const struct {
    const char* text;
    Mode mode;
    const char* reason;
    size_t offset;
  } cases[] = {
      {"a(b", Mode::kRegex, "missing closing parenthesis", 3},
      {"x[z-a]", Mode::kRegex, "range out of order in character class", 4},
      {"ab\xff", Mode::kPlain, "the pattern is not valid UTF-8", 2},
      {"ok\xc3", Mode::kRegex, "the pattern is not valid UTF-8", 2},
  };
  for (const auto& c : cases) {
    try {
      Pattern pattern(c.text, c.mode);
      // Reached only when the constructor did not throw, which fails the row.
      ADD_FAILURE() << c.text << " compiled";
    } catch (const PatternError& error) {
      EXPECT_STREQ(error.what(), c.reason) << c.text;
      EXPECT_EQ(error.Offset(), c.offset) << c.text;
    }
  }
}

// With sixty a's followed by a b, (a|aa)+$ tries a great many ways to split the a's before failing
// at the b; the search is cut off and reported as MatchError. Short lines still match normally.
TEST(Pattern, ARegexTooCostlyForALineIsAnError) {
  Pattern pattern("(a|aa)+$", Mode::kRegex);
  EXPECT_THROW(pattern.FindFirst(std::string(60, 'a') + "b"), MatchError);
  EXPECT_EQ(pattern.FindFirst("aab"), std::nullopt);
  EXPECT_EQ(pattern.FindFirst("baa"), (Match{1, 3}));
}

} // namespace
} // namespace search
