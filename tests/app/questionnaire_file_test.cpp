#include <gtest/gtest.h>

#include <algorithm>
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
