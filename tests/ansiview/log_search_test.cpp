// The search of ansiview's lines as they are shown: matches found past colour escapes and mapped
// back to the stored columns the viewer selects, next and previous going on from the last match
// and wrapping, the other matches of a line for the tint, and a line in Windows-1251 searched
// with a UTF-8 pattern.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ansiview_app/log_search.h"
#include "lines/file_lines.h"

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

// Steps a started search to its end, in steps of `budget`: how it ended and where it stands.
Found Finish(TLogSearch& search, search::StepBudget budget = {}) {
  Found found;
  while (search.Running())
    found.status = search.Step(budget);
  TAnsiColumns columns;
  if (search.Current(found.line, columns)) {
    found.first = columns.First;
    found.last = columns.Last;
  }
  return found;
}

class LogSearchTest : public ::testing::Test {
protected:
  void Use(std::vector<std::string> lines, UINT codePage) {
    lines_ = std::move(lines);
    codePage_ = codePage;
  }
  Found Find(bool forward, int64_t top = 0) {
    search_.Start(forward, top);
    return Finish(search_);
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

// Every match of `pattern` from the top (or from the end, backward), as the search goes from one
// to the next until it wraps.
std::vector<Found> AllMatches(TLogSearch& search, const std::string& pattern, bool forward = true) {
  std::vector<Found> found;
  search.Clear();
  search.SetPattern(pattern, false);
  for (;;) {
    search.Start(forward, forward ? 0 : INT32_MAX);
    const Found f = Finish(search, {3, std::chrono::seconds(10)});
    if (f.status != SearchStatus::kFound) return found;
    found.push_back(f);
  }
}

TEST_F(LogSearchTest, LinesReadAheadAreSearchedAsTheSameLinesOneByOne) {
  // Lines searched as stored and lines that need their shown form, side by side: escapes,
  // tabs, C1 controls, broken UTF-8, a byte order mark, Cyrillic in UTF-8 and in a
  // single-byte page.
  const std::vector<std::string> lines = {"\xEF\xBB\xBF"
                                          "bom then e",
                                          "plain e ascii e",
                                          "\x1b[31mred e\x1b[0m e",
                                          "tab\te e",
                                          "\xD0\xB5 \xD0\x95 e",
                                          "c1 \xC2\x85 e",
                                          "bad \xC3 e \xFF e",
                                          "",
                                          "del \x7F e",
                                          "\xE5 e \xC5"};
  for (UINT code_page : {UINT{CP_UTF8}, UINT{1251}, UINT{437}}) {
    Use(lines, code_page);
    TLogSearch ahead{
        TLogSearch::TLines{[this] { return static_cast<int64_t>(lines_.size()); },
                           [this](int64_t line) { return lines_[static_cast<size_t>(line)]; },
                           [this] { return codePage_; },
                           [this](int64_t first, size_t bytes, lines::LineBlock& block) {
                             block.Reset(static_cast<size_t>(first));
                             for (size_t i = static_cast<size_t>(first);
                                  i < lines_.size() && block.Bytes() < bytes; ++i)
                               block.Append(lines_[i]);
                           }}};
    EXPECT_GE(AllMatches(ahead, "e").size(), 10u);
    for (const char* pattern : {"e", "\xD0\xB5", "\xC3\xA5", "\xC2\x85", " "}) {
      const std::vector<Found> expected = AllMatches(search_, pattern);
      EXPECT_EQ(AllMatches(ahead, pattern), expected) << pattern << " in " << code_page;
      EXPECT_EQ(AllMatches(ahead, pattern, false), AllMatches(search_, pattern, false))
          << pattern << " in " << code_page << ", backward";
    }
  }
}

// A search of a file's lines in UTF-8, read ahead in blocks as the program reads them.
TLogSearch SearchOfFile(lines::FileLines& file) {
  return TLogSearch{
      TLogSearch::TLines{[&] { return static_cast<int64_t>(file.Count()); },
                         [&](int64_t line) { return file.Line(static_cast<size_t>(line)); },
                         [] { return UINT{CP_UTF8}; },
                         [&](int64_t first, size_t bytes, lines::LineBlock& block) {
                           file.ReadLines(static_cast<size_t>(first), bytes, block);
                         },
                         [&] { return file.Indexed(); }}};
}

TEST(LogSearchOfAFile, ASearchStartedWhileTheFileIsIndexedFindsAWordInItsLastLine) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("log-search-" + std::to_string(::getpid())))
          .string();
  {
    std::ofstream out(path, std::ios::binary);
    const std::string line(79, 'x');
    for (int i = 0; i < 300000; ++i)
      out << line << '\n';
    out << "the needle\n";
  }
  lines::FileLines file(path);
  TLogSearch search = SearchOfFile(file);
  for (const char* word : {"needle", "absent"}) {
    search.SetPattern(word, false);
    search.Start(true, 0);
    const Found found = Finish(search, {1000, std::chrono::milliseconds(1)});
    if (word == std::string("needle")) {
      EXPECT_EQ(found.status, SearchStatus::kFound);
      EXPECT_EQ(found.line, 300000);
      EXPECT_EQ(found.first, 5);
    } else {
      EXPECT_EQ(found.status, SearchStatus::kMissed);
      EXPECT_TRUE(file.Indexed()) << "a miss is told only of every line";
    }
  }
  std::filesystem::remove(path);
}

} // namespace

// A file of about 2.4 MB, so a search reads it in several blocks at once: lines that need their
// shown form (an escape inside the word, a tab, Cyrillic, a byte order mark) and line ends of
// every kind, around the edges of the blocks and at both ends of the file.
class LogSearchOfBlocks : public LogSearchTest {
protected:
  LogSearchOfBlocks() {
    std::vector<std::string> lines;
    for (int i = 0; i < 30000; ++i)
      lines.push_back("2026-12-14 10:" + std::to_string(1000000 + i) +
                      " worker[42]: GET /item served in 12 ms ok, nothing to see here at all");
    lines[0] = "\xEF\xBB\xBF"
               "needle in the first line";
    const char* specials[] = {"nee\x1b[1mdle", "NEEDLE",  "\xD0\x9F\xD0\xA0\xD0\x98 needle",
                              "tab\tneedle",   "need le", "xneedlex"};
    // A block of 1 MiB ends near line 13107 when read from the first line; other starts move
    // the edge, so the lines around it hold every kind.
    for (int i = 0; i < 40; ++i)
      lines[13090 + i] = specials[i % std::size(specials)];
    lines[29999] = "needle at the end";
    std::string bytes;
    for (size_t i = 0; i < lines.size(); ++i)
      bytes += lines[i] + (i + 1 == lines.size() ? ""
                           : i % 3 == 0          ? "\r\n"
                           : i % 3 == 1          ? "\n"
                                                 : "\r");
    std::ofstream(path_, std::ios::binary) << bytes;
    Use(std::move(lines), CP_UTF8);
  }
  ~LogSearchOfBlocks() override { std::filesystem::remove(path_); }

  const std::string path_ =
      (std::filesystem::temp_directory_path() / ("log-blocks-" + std::to_string(::getpid())))
          .string();
};

TEST_F(LogSearchOfBlocks, BlocksReadAheadFindWhatTheLinesOneByOneFind) {
  lines::FileLines file(path_);
  file.WaitIndexed();
  ASSERT_EQ(file.Count(), lines_.size());
  TLogSearch blocks = SearchOfFile(file);
  for (const char* pattern : {"needle", "NEEDLE", "\xD0\xBF\xD1\x80\xD0\xB8", "dle", "d l"}) {
    const std::vector<Found> expected = AllMatches(search_, pattern);
    EXPECT_GT(expected.size(), 0u) << pattern;
    EXPECT_EQ(AllMatches(blocks, pattern), expected) << pattern;
    EXPECT_EQ(AllMatches(blocks, pattern, false), AllMatches(search_, pattern, false))
        << pattern << ", backward";
  }
}

TEST_F(LogSearchOfBlocks, AFileThatGrowsDuringTheSearchIsSearchedToItsNewEnd) {
  // The last line has no end yet: it grows into the word while the search is under way.
  std::ofstream(path_, std::ios::binary | std::ios::app) << "\nzan";
  lines::FileLines file(path_);
  file.WaitIndexed();
  TLogSearch search = SearchOfFile(file);
  search.SetPattern("zanzibar", false);
  search.Start(true, 1);
  search.Step({1000, std::chrono::seconds(10)});
  ASSERT_TRUE(search.Running()) << "a step reads one block";
  std::ofstream(path_, std::ios::binary | std::ios::app) << "zibar";
  file.Refresh();
  file.WaitIndexed();
  EXPECT_EQ(Finish(search, {1000, std::chrono::seconds(10)}),
            (Found{30000, 1, 8, SearchStatus::kFound}));
}
