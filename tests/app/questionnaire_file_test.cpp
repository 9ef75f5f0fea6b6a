#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <vector>

#include "questionnaire_fixture.h"

namespace {

std::vector<std::string> AllLines(TQuestionnaireFile& file) {
  std::vector<std::string> lines;
  std::string line;
  while (!file.Eof()) {
    EXPECT_TRUE(file.ReadLine(line));
    lines.push_back(line);
  }
  return lines;
}

using Lines = std::vector<std::string>;

struct LineCase {
  const char* what;
  std::string bytes;
  Lines lines;
};

const std::string kBlock(64 * 1024, 'x'); // the reader's block size

const LineCase kLineCases[] = {
    {"empty file", "", {}},
    {"CR LF ends lines", "a\r\nb\r\n", {"a", "b"}},
    {"last line needs no end", "a\r\nb", {"a", "b"}},
    {"CR alone ends a line", "a\rb\r", {"a", "b"}},
    {"LF-only file is one line", "$nam\nT\nD\n", {"$nam\nT\nD\n"}},
    {"only one LF belongs to the CR", "a\r\n\nb", {"a", "\nb"}},
    {"LF before CR is data", "a\n\r\nb", {"a\n", "b"}},
    {"empty lines count", "\r\n\r\r\n", {"", "", ""}},
    {"SUB ends the data", "a\r\n\x1a$nam\r\nT\r\n", {"a"}},
    {"SUB inside a line",
     "ab\x1a"
     "cd\r\ne",
     {"ab"}},
    {"SUB first",
     "\x1a"
     "a\r\n",
     {}},
    {"SUB between CR and LF", "a\r\x1a\nb", {"a"}},
    {"line longer than a block", kBlock + kBlock + "yz\r\nb", {kBlock + kBlock + "yz", "b"}},
    {"CR last in a block, LF first in the next",
     kBlock.substr(1) + "\r\nb",
     {kBlock.substr(1), "b"}},
    {"CR last in a block, LF ordinary in the next",
     kBlock.substr(1) + "\rb\n",
     {kBlock.substr(1), "b\n"}},
    {"nothing after SUB is read, not even later blocks", "a\x1a" + kBlock + "\r\nb", {"a"}},
    {"SUB first in the second block",
     kBlock + "\x1a"
              "b\r\n",
     {kBlock}},
    {"NUL and high bytes are data",
     std::string("\0\xff\xe0\r\n", 5),
     {std::string("\0\xff\xe0", 3)}},
};

TEST_F(QuestionnaireTest, SplitsLinesAtCrAndStopsAtSub) {
  for (const LineCase& c : kLineCases) {
    SCOPED_TRACE(c.what);
    TQuestionnaireFile& file = OpenWith(c.bytes);
    EXPECT_EQ(AllLines(file), c.lines);
    // Searching for a line lands on its first occurrence, whatever block it lies in.
    for (size_t i = 0; i < c.lines.size(); ++i) {
      file.Rewind();
      std::string found;
      ASSERT_TRUE(file.ReadUntil(c.lines[i], found));
      EXPECT_EQ(found, c.lines[i]);
      size_t first = std::find(c.lines.begin(), c.lines.end(), c.lines[i]) - c.lines.begin();
      EXPECT_EQ(AllLines(file), Lines(c.lines.begin() + first + 1, c.lines.end()));
    }
    file.Rewind();
    std::string found = "stale";
    EXPECT_FALSE(file.ReadUntil("absent", found));
    EXPECT_EQ(found, "");
  }
}

// What a search must find: the first line equal to the text, read one line at a time.
struct Landing {
  std::optional<uint64_t> offset; // where the found line begins; nothing when none is equal
  Lines rest;                     // the lines read after it
  bool operator==(const Landing&) const = default;
};

void PrintTo(const Landing& l, std::ostream* os) {
  *os << (l.offset ? std::to_string(*l.offset) : std::string("not found")) << ", then "
      << l.rest.size() << " lines";
}

Landing LineByLine(TQuestionnaireFile& file, const std::string& text) {
  std::string line;
  while (!file.Eof()) {
    file.ReadLine(line);
    if (line == text) return {file.LineOffset(), AllLines(file)};
  }
  return {std::nullopt, {}};
}

Landing Searched(TQuestionnaireFile& file, const std::string& text) {
  std::string line = "stale";
  if (!file.ReadUntil(text, line)) {
    EXPECT_EQ(line, "");
    return {std::nullopt, AllLines(file)};
  }
  EXPECT_EQ(line, text);
  return {file.LineOffset(), AllLines(file)};
}

void SkipLines(TQuestionnaireFile& file, int count) {
  std::string line;
  for (int i = 0; i < count; ++i)
    file.ReadLine(line);
}

class Search : public QuestionnaireTest {
protected:
  // The search and the line-by-line walk, each from the same line of the same file.
  void ExpectSameLanding(const std::string& bytes, const std::string& text, int skipped = 0) {
    Write(bytes);
    TQuestionnaireFile walked;
    walked.Open(path_);
    SkipLines(walked, skipped);
    file_.Open(path_);
    SkipLines(file_, skipped);
    EXPECT_EQ(Searched(file_, text), LineByLine(walked, text));
  }
};

struct SearchCase {
  const char* what;
  std::string bytes;
  std::string text;
  std::optional<uint64_t> offset; // where the equal line begins, as the layout was built
};

std::string Filler(size_t length) {
  return std::string(length, 'y');
}

const std::vector<SearchCase>& SearchCases() {
  const size_t block = kBlock.size();
  static const std::vector<SearchCase> cases = {
      {"at the very start", "abc\r\nx", "abc", 0},
      {"at the very end, no line end", "x\r\nabc", "abc", 3},
      {"at the very end, CR last", "x\r\nabc\r", "abc", 3},
      {"the whole file", "abc", "abc", 0},
      {"part of longer lines first", "xabc\r\nabcx\r\nabc\r\n", "abc", 12},
      {"after a lone LF it is text", "x\nabc\r\nabc\r\n", "abc", 7},
      {"an LF after CR LF is text", "x\r\n\nabc\r\nabc", "abc", 9},
      {"a text that starts with that LF", "x\r\n\nabc\r\n", "\nabc", 3},
      {"the LF of a CR LF starts no line", "x\r\nabc\r\n\nabc\r\n", "\nabc", 8},
      {"a text that ends with an LF", "x\r\nabc\n\r\nabc\r\n", "abc\n", 3},
      {"CR alone ends the line before", "x\rabc\rabc", "abc", 2},
      {"after Ctrl+Z nothing is found",
       "x\r\n\x1a"
       "abc\r\n",
       "abc", std::nullopt},
      {"Ctrl+Z ends the line",
       "abc\x1a"
       "def\r\n",
       "abc", 0},
      {"repeated: the first wins", "abc\r\nabc\r\nabc", "abc", 0},
      {"an empty line", "x\r\n\r\nabc\r\n\r\n", "", 3},
      {"absent", "abcd\r\nab\r\n", "abc", std::nullopt},
      {"text ends on the last byte of a block, CR first in the next",
       Filler(block - 5) + "\r\nabc\r\n", "abc", block - 3},
      {"text ends on the last byte of a block, more text in the next",
       Filler(block - 5) + "\r\nabcd\r\nabc", "abc", block + 3},
      {"text crosses into the next block", Filler(block - 3) + "\r\nabc\r\n", "abc", block - 1},
      {"CR last in a block, LF first in the next, then the text", Filler(block - 1) + "\r\nabc",
       "abc", block + 1},
      {"CR last in a block, the text first in the next", Filler(block - 1) + "\rabc", "abc", block},
      {"lone LF last in a block, the text first in the next", Filler(block - 1) + "\nabc\r\nabc",
       "abc", block + 5},
      {"a decoy across the boundary, the line later", Filler(block - 2) + "abc\r\nabc\r\n", "abc",
       block + 3},
      {"longer than a quarter block: walked line by line",
       Filler(10) + "\r\n" + std::string(block / 2, 'z') + "\r\n", std::string(block / 2, 'z'), 12},
      {"the longest searched text across two boundaries",
       Filler(block - 100) + "\r\n" + std::string(block / 4, 'z') + "\r\n" +
           std::string(block, 'w') + "\r\n" + std::string(block / 4, 'z'),
       std::string(block / 4, 'z'), block - 98},
  };
  return cases;
}

TEST_F(Search, FindsTheLineThatReadingLineByLineFinds) {
  for (const SearchCase& c : SearchCases()) {
    SCOPED_TRACE(c.what);
    OpenWith(c.bytes);
    EXPECT_EQ(Searched(file_, c.text).offset, c.offset);
    ExpectSameLanding(c.bytes, c.text);
    ExpectSameLanding(c.bytes, c.text, 1); // from a later line start, not the file's first
  }
}

// Files of a few byte values around the block size, so that candidates, line ends and
// block boundaries meet in every way; each searched from several lines on.
TEST_F(Search, AgreesWithTheLineByLineWalkOnRandomLayouts) {
  std::mt19937 random(1251);
  const std::string alphabet = "aab\r\r\n\n";
  const std::vector<std::string> texts = {"a", "ab", "ba", "aab", "\na", "a\n", "\n", ""};
  for (int round = 0; round < 40; ++round) {
    const size_t size = kBlock.size() - 40 + random() % (round % 4 == 0 ? 80 : 70'000);
    std::string bytes(size, 'a');
    for (char& c : bytes)
      c = alphabet[random() % alphabet.size()];
    if (round % 5 == 0) bytes[random() % size] = '\x1a';
    for (const std::string& text : texts) {
      SCOPED_TRACE("round " + std::to_string(round) + ", text \"" + text + "\"");
      ExpectSameLanding(bytes, text, static_cast<int>(random() % 3));
    }
  }
}

// Going straight to a line, from the buffer or from the file, reads on as reading every line
// before it again would: for every line of every layout, from a reader left anywhere.
TEST_F(QuestionnaireTest, ReadLineAtGoesOnAsReadingFromTheTopWould) {
  for (const LineCase& c : kLineCases) {
    SCOPED_TRACE(c.what);
    TQuestionnaireFile& file = OpenWith(c.bytes);
    std::vector<uint64_t> starts;
    std::string line;
    while (file.ReadLine(line))
      starts.push_back(file.LineOffset());
    const uint64_t end = file.LineOffset();
    for (size_t i = 0; i < starts.size(); ++i) {
      for (size_t from : {size_t(0), i, starts.size()}) { // where the reader stood before
        file.Rewind();
        for (size_t k = 0; k < from && file.ReadLine(line); ++k) {
        }
        ASSERT_TRUE(file.ReadLineAt(starts[i], line));
        EXPECT_EQ(line, c.lines[i]);
        EXPECT_EQ(file.LineOffset(), starts[i]);
        EXPECT_EQ(AllLines(file), Lines(c.lines.begin() + i + 1, c.lines.end()));
      }
    }
    EXPECT_FALSE(file.ReadLineAt(end, line)) << "the end of the data";
    EXPECT_EQ(line, "");
    EXPECT_EQ(file.LineOffset(), end);
  }
}

// The bytes of a file already in memory read exactly as the file: the same lines at the same
// places, a search landing on the same line, a line reached directly going on the same way,
// and empty lines at the end.
TEST_F(QuestionnaireTest, BytesInMemoryReadAsTheFileReads) {
  for (const LineCase& c : kLineCases) {
    SCOPED_TRACE(c.what);
    TQuestionnaireFile& file = OpenWith(c.bytes);
    TQuestionnaireFile bytes;
    bytes.OpenBytes(c.bytes);
    std::vector<uint64_t> starts;
    std::string line, inMemory;
    for (bool more = true; more;) {
      more = file.ReadLine(line);
      EXPECT_EQ(bytes.ReadLine(inMemory), more);
      EXPECT_EQ(inMemory, line);
      EXPECT_EQ(bytes.LineOffset(), file.LineOffset());
      EXPECT_EQ(bytes.Eof(), file.Eof());
      if (more) starts.push_back(file.LineOffset());
    }
    EXPECT_FALSE(bytes.ReadLine(inMemory)) << "past the end, again";
    EXPECT_EQ(bytes.LineOffset(), file.LineOffset());
    for (size_t i = 0; i < starts.size(); ++i) {
      ASSERT_TRUE(bytes.ReadLineAt(starts[i], inMemory));
      EXPECT_EQ(inMemory, c.lines[i]);
      EXPECT_EQ(AllLines(bytes), Lines(c.lines.begin() + i + 1, c.lines.end()));
      bytes.Rewind();
      file.Rewind();
      ASSERT_TRUE(bytes.ReadUntil(c.lines[i], inMemory));
      ASSERT_TRUE(file.ReadUntil(c.lines[i], line));
      EXPECT_EQ(bytes.LineOffset(), file.LineOffset());
      EXPECT_EQ(AllLines(bytes), AllLines(file));
    }
    bytes.Close();
    EXPECT_FALSE(bytes.ReadLine(inMemory)) << "closed";
    bytes.Rewind();
    EXPECT_EQ(AllLines(bytes), c.lines) << "opened again";
  }
}

TEST_F(QuestionnaireTest, ReadingAtTheEndYieldsEmptyLinesAgainAndAgain) {
  TQuestionnaireFile& file = OpenWith("a\r\nb");
  std::string line;
  ASSERT_TRUE(file.ReadLine(line));
  ASSERT_TRUE(file.ReadLine(line));
  EXPECT_EQ(line, "b");
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(file.Eof());
    EXPECT_FALSE(file.ReadLine(line));
    EXPECT_EQ(line, "");
  }
}

TEST_F(QuestionnaireTest, RewindReadsTheFileAsItIsNowOnDisk) {
  TQuestionnaireFile& file = OpenWith("one\r\ntwo\r\n");
  std::string line;
  file.ReadLine(line);
  file.Rewind();
  EXPECT_EQ(AllLines(file), (Lines{"one", "two"}));

  Write("three\r\n");
  file.Rewind();
  EXPECT_EQ(AllLines(file), (Lines{"three"}));

  // Larger than before, written in place over the old inode's length.
  Write(CrLf({"a", "b", "c", "d"}));
  file.Rewind();
  EXPECT_EQ(AllLines(file), (Lines{"a", "b", "c", "d"}));

  // Replaced by a new file under the same name, as editors save.
  std::ofstream((dir_ / "new.opr").string(), std::ios::binary) << "e\r\n";
  std::filesystem::rename(dir_ / "new.opr", path_);
  file.Rewind();
  EXPECT_EQ(AllLines(file), (Lines{"e"}));
}

TEST_F(QuestionnaireTest, ClosedFileReadsEmptyUntilRewindOpensItAgain) {
  TQuestionnaireFile& file = OpenWith("one\r\n");
  file.Close();
  EXPECT_FALSE(file.IsOpen());
  EXPECT_TRUE(file.Eof());
  file.Close(); // closing twice is harmless
  file.Rewind();
  EXPECT_TRUE(file.IsOpen());
  EXPECT_EQ(AllLines(file), (Lines{"one"}));
}

TEST_F(QuestionnaireTest, MissingOrUnreadableFileHasNoLines) {
  TQuestionnaireFile never_opened;
  EXPECT_TRUE(never_opened.Eof());

  file_.Open((dir_ / "absent.opr").string());
  EXPECT_TRUE(file_.Eof());
  std::string line = "stale";
  EXPECT_FALSE(file_.ReadLine(line));
  EXPECT_EQ(line, "");

  file_.Open(dir_.string()); // a folder opens but cannot be read
  EXPECT_EQ(AllLines(file_), Lines{});

  // The file appearing later is found at the next rewind.
  file_.Open((dir_ / "late.opr").string());
  std::ofstream((dir_ / "late.opr").string(), std::ios::binary) << "x\r\n";
  file_.Rewind();
  EXPECT_EQ(AllLines(file_), (Lines{"x"}));
}

} // namespace
