// The search of ansiview's lines as they are shown: matches found past colour escapes and mapped
// back to the stored columns the viewer selects, next and previous going on from the last match
// and wrapping, the other matches of a line for the tint, and a line in Windows-1251 searched
// with a UTF-8 pattern.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ansiview_app/log_search.h"

namespace {

struct Found {
  int line = -1;
  int first = 0, last = 0;
  search::SearchStatus status = search::SearchStatus::kNotYet;
  bool operator==(const Found&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Found& f) {
  return out << "line " << f.line << " columns " << f.first << ".." << f.last << " status "
             << static_cast<int>(f.status);
}

class LogSearchTest : public ::testing::Test {
protected:
  void Use(std::vector<std::string> lines, UINT codePage) {
    lines_ = std::move(lines);
    codePage_ = codePage;
  }
  Found Find(bool forward, int64_t top = 0) {
    search_.Start(forward, top);
    Found found;
    while (search_.Running())
      found.status = search_.Step();
    TAnsiColumns columns;
    if (search_.Current(found.line, columns)) {
      found.first = columns.First;
      found.last = columns.Last;
    }
    return found;
  }

  std::vector<std::string> lines_;
  UINT codePage_ = CP_UTF8;
  TLogSearch search_{
      TLogSearch::TLines{[this] { return static_cast<int64_t>(lines_.size()); },
                         [this](int64_t line) { return lines_[static_cast<size_t>(line)]; },
                         [this] { return codePage_; }}};
};

using search::SearchStatus;

TEST_F(LogSearchTest, MatchesAreFoundPastEscapesAndSelectedByStoredColumns) {
  // ESC[1;31m is seven stored columns, ESC[0m four.
  Use({"nothing here", "\x1b[1;31mERROR\x1b[0m: disk error", "third", "error again"}, CP_UTF8);
  search_.SetPattern("error", false);
  const Found steps[] = {
      {1, 8, 12, SearchStatus::kFound},          // the coloured word, in another case
      {1, 24, 28, SearchStatus::kFound},         // the next one in the same line
      {3, 1, 5, SearchStatus::kFound},           // then the lines after it
      {1, 8, 12, SearchStatus::kFoundAfterWrap}, // and from the top again
  };
  for (const Found& step : steps)
    EXPECT_EQ(Find(true), step);
  EXPECT_EQ(Find(false), (Found{3, 1, 5, SearchStatus::kFoundAfterWrap})) << "back past the top";
  EXPECT_EQ(Find(false), (Found{1, 24, 28, SearchStatus::kFound}));
  std::vector<TAnsiColumns> others;
  search_.OtherMatches(1, others);
  ASSERT_EQ(others.size(), 1u) << "the current match is selected, not tinted";
  EXPECT_EQ(others[0].First, 8);
  EXPECT_EQ(others[0].Last, 12);
}

TEST_F(LogSearchTest, AFirstSearchStartsAtTheTopLineAndAMissFindsNothing) {
  Use({"word", "other", "word"}, CP_UTF8);
  search_.SetPattern("word", false);
  EXPECT_EQ(Find(true, 1), (Found{2, 1, 4, SearchStatus::kFound}));
  search_.SetPattern("absent", false);
  EXPECT_EQ(Find(true), (Found{-1, 0, 0, SearchStatus::kMissed}));
  std::vector<TAnsiColumns> others;
  search_.Clear();
  search_.OtherMatches(0, others);
  EXPECT_TRUE(others.empty()) << "no tint without a pattern";
}

TEST_F(LogSearchTest, AWindows1251LineIsSearchedAsTheCharactersItShows) {
  // "Диск: ОШИБКА" in Windows-1251.
  Use({"\xC4\xE8\xF1\xEA: \xCE\xD8\xC8\xC1\xCA\xC0"}, 1251);
  search_.SetPattern("ошибка", false);
  EXPECT_EQ(Find(true), (Found{0, 7, 12, SearchStatus::kFound}));
}

TEST_F(LogSearchTest, APatternThatCannotBeUsedIsRefusedWithItsPlace) {
  if (!search::RegexAvailable()) GTEST_SKIP() << "no regular expressions in this build";
  Use({"a"}, CP_UTF8);
  try {
    search_.SetPattern("a)b", true);
    ADD_FAILURE() << "compiled";
  } catch (const search::PatternError& e) {
    EXPECT_EQ(e.Offset(), 1u);
  }
  EXPECT_FALSE(search_.HasPattern());
}

} // namespace
