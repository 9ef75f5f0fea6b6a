/*
 * Tests FileLines, which opens a file by name, indexes where its lines start on a worker and
 * answers Count, Line, LongestLine and blocks from ReadLines while that index grows. Each test
 * writes a file in a ScratchDir, builds FileLines (some with a report callback the worker calls),
 * calls WaitIndexed and compares the lines with ReferenceSplit. After the file is changed on disk,
 * Refresh says whether it grew, shrank, was replaced or was removed, and WaitIndexed must come
 * again before the new lines are read. A file that shrank without a Refresh gives short or empty
 * lines, not an error.
 */
#include "lines/file_lines.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "lines/reference_split.h"
#include "lines/scratch_file.h"

namespace {

using lines::FileChange;
using lines::FileLines;
using lines_test::AllLines;
using lines_test::AppendFile;
using lines_test::ReferenceSplit;
using lines_test::WriteFile;

// Every test gets a fresh folder, removed when the fixture goes, and a file name in it that no
// other test shares.
class FileLinesTest : public testing::Test {
protected:
  lines_test::ScratchDir dir_;
  // dir_ is declared first, so it is built before path_ is taken from it; swapping the two would
  // read a folder not yet made.
  std::string path_ = dir_.File("log");
};

// Lines of the given length, numbered, ending as `end` says, until the text is `size` long.
std::string NumberedLines(size_t size, size_t length, const std::string& end) {
  std::string text;
  // Whole lines are added until `size` is reached, so the text can run past `size` by up to one
  // line.
  for (size_t n = 0; text.size() < size; ++n) {
    // The number is padded with one letter chosen by n, or cut if longer: n = 3, length 5 gives
    // "3dddd".
    std::string line = std::to_string(n);
    line.resize(length, 'a' + n % 26);
    text += line + end;
  }
  return text;
}

TEST_F(FileLinesTest, SmallTextsGiveTheReferenceLines) {
  // The empty file, a last line without an end, each of the three ends, a CR at the very end, and
  // bytes outside ASCII that must come back unchanged.
  const std::string texts[] = {"",        "no end",
                               "one\n",   "a\r\nb\r\n",
                               "a\rb\rc", "\n\n\n",
                               "\r\n",    "mixed\r\nends\nhere\rlast",
                               "x\r",     "bytes \x01\xff\x1b[0m kept\n"};
  for (const std::string& text : texts) {
    WriteFile(path_, text);
    std::atomic<int> reports{0};
    // The count is atomic because the worker calls the report while this thread reads it.
    FileLines file(path_, [&] { ++reports; });
    file.WaitIndexed();
    EXPECT_EQ(AllLines(file), ReferenceSplit(text)) << testing::PrintToString(text);
    // Reaching the end is told, an empty file's too, so a waiting reader learns it.
    EXPECT_GE(reports.load(), 1) << testing::PrintToString(text);
  }
}

// The CR LF at 65535 has its CR as the last byte of the first read and its LF as the first byte of
// the second.
TEST_F(FileLinesTest, LinesAcrossReadPiecesAndIndexBlocks) {
  // The first read takes 64 KiB, the next ones 1 MiB: a CR LF is split at both edges, and
  // thousands of lines cross the index's blocks of 64.
  std::string text(65535, 'x');
  text += "\r\n";
  text += NumberedLines(1u << 20, 37, "\n");
  // The numbered text runs past 1 MiB, so it is cut to put the next CR on the last byte of the
  // second read, 65536 + 1 MiB - 1.
  text.resize(65536 + (1u << 20) - 1);
  text += "\r\n";
  text += NumberedLines(3u << 20, 11, "\r\n");
  text += "last without an end";
  ASSERT_EQ(text.substr(65535, 2), "\r\n");
  ASSERT_EQ(text.substr(65536 + (1u << 20) - 1, 2), "\r\n");
  WriteFile(path_, text);
  FileLines file(path_);
  file.WaitIndexed();
  auto expected = ReferenceSplit(text);
  ASSERT_EQ(file.Count(), expected.size());
  EXPECT_EQ(AllLines(file), expected);
  // The first line is the 65535 'x' bytes, so the longest line is at least that long.
  EXPECT_GE(file.LongestLine(), 65535u);
}

TEST_F(FileLinesTest, WhatCannotBeReadAtPositionsIsAClearErrorNotAWait) {
  const std::string fifo = dir_.File("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_directory(dir_.File("folder"));
  // A missing name, a FIFO and a folder must each throw at construction, naming the path in the
  // message.
  for (const std::string& path : {dir_.File("absent"), fifo, dir_.File("folder")}) {
    try {
      FileLines file(path);
      ADD_FAILURE() << "opened " << path;
    } catch (const std::runtime_error& error) {
      // The message has to hold the path so a user can tell which file failed.
      EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
    }
  }
}

TEST_F(FileLinesTest, AGrownFileIndexesOnlyTheNewPartAndItsLastLineGrows) {
  // "sec" has no end yet and still counts as the second line.
  WriteFile(path_, "first\nsec");
  std::atomic<int> reports{0};
  FileLines file(path_, [&] { ++reports; });
  file.WaitIndexed();
  EXPECT_EQ(AllLines(file), (std::vector<std::string>{"first", "sec"}));
  EXPECT_GE(reports.load(), 1);
  // Nothing changed on disk, so nothing is reported.
  EXPECT_EQ(file.Refresh(), FileChange::kNone);

  // The CR may be half of a CR LF; the line already reads "second".
  AppendFile(path_, "ond\r");
  EXPECT_EQ(file.Refresh(), FileChange::kGrown);
  file.WaitIndexed();
  EXPECT_EQ(AllLines(file), (std::vector<std::string>{"first", "second"}));

  // The LF completes the earlier CR LF, so no empty line appears between "second" and "third".
  AppendFile(path_, "\nthird\n");
  EXPECT_EQ(file.Refresh(), FileChange::kGrown);
  file.WaitIndexed();
  EXPECT_EQ(AllLines(file), (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_EQ(file.Refresh(), FileChange::kNone);
}

TEST_F(FileLinesTest, AShrunkFileStartsAgain) {
  WriteFile(path_, "one\ntwo\nthree\n");
  FileLines file(path_);
  file.WaitIndexed();
  ASSERT_EQ(file.Count(), 3u);
  // Shrinking below the indexed size is kTruncated, and the index starts over from an empty file.
  std::filesystem::resize_file(path_, 0);
  EXPECT_EQ(file.Refresh(), FileChange::kTruncated);
  file.WaitIndexed();
  EXPECT_EQ(file.Count(), 0u);
  AppendFile(path_, "new\n");
  // Growth from empty is told as kGrown like any append.
  EXPECT_EQ(file.Refresh(), FileChange::kGrown);
  file.WaitIndexed();
  EXPECT_EQ(AllLines(file), std::vector<std::string>{"new"});
}

TEST_F(FileLinesTest, LinesOfAFileThatShrankUnseenComeBackShortNotAFault) {
  WriteFile(path_, "long line one\nline two\n");
  FileLines file(path_);
  file.WaitIndexed();
  // No Refresh: the index still holds starts at 0 and 14, but only 6 bytes remain.
  std::filesystem::resize_file(path_, 6);
  EXPECT_EQ(file.Line(0), "long l");
  EXPECT_EQ(file.Line(1), "");
}

// Every line of `file` read in blocks of about `bytes` bytes, each block going on from the last.
std::vector<std::string> LinesInBlocks(const FileLines& file, size_t bytes) {
  std::vector<std::string> all;
  lines::LineBlock block;
  // Each call goes on from the next unread line; a block of at least one line keeps this loop from
  // spinning forever.
  while (all.size() < file.Count()) {
    file.ReadLines(all.size(), bytes, block);
    EXPECT_EQ(block.First(), all.size());
    EXPECT_GE(block.Size(), 1u);
    // Holds bounds the walk by the block's own last line; At takes the line's number in the file,
    // not in the block.
    for (size_t i = block.First(); block.Holds(i); ++i)
      all.emplace_back(block.At(i));
  }
  return all;
}

TEST_F(FileLinesTest, BlocksOfLinesGiveTheReferenceLinesWhereverTheyAreCut) {
  // Starts with every kind of end, holds a 5000-byte line, and ends on a line without an end.
  const std::string text = "a\r\nbb\rccc\n\n" + NumberedLines(20000, 13, "\r\n") +
                           std::string(5000, 'w') + "\n" + NumberedLines(9000, 7, "\n") + "end";
  WriteFile(path_, text);
  FileLines file(path_);
  file.WaitIndexed();
  const auto expected = ReferenceSplit(text);
  // A block of one line, blocks that end inside a line's CR LF or anywhere, one for all.
  for (size_t bytes :
       {size_t{0}, size_t{1}, size_t{3}, size_t{4}, size_t{100}, size_t{4097}, size_t{1} << 20})
    EXPECT_EQ(LinesInBlocks(file, bytes), expected) << bytes << " bytes a block";
  lines::LineBlock block;
  // From the second-to-last line only two remain, however many bytes are allowed.
  file.ReadLines(file.Count() - 2, 1u << 20, block);
  EXPECT_EQ(block.Size(), 2u) << "a block ends at the last line";
  // A byte bound of zero still yields one line, so readers always advance.
  file.ReadLines(0, 0, block);
  EXPECT_EQ(block.Size(), 1u) << "a block holds one line at least";
}

TEST_F(FileLinesTest, ABlockOfAFileThatShrankUnseenHasShortLinesNotAFault) {
  WriteFile(path_, "long line one\nline two\nthree\n");
  FileLines file(path_);
  file.WaitIndexed();
  // Lines start at 0, 14 and 23; 17 bytes leave "lin" of the second line and nothing of the third.
  std::filesystem::resize_file(path_, 17);
  lines::LineBlock block;
  file.ReadLines(0, 1u << 20, block);
  ASSERT_EQ(block.Size(), 3u);
  EXPECT_EQ(block.At(0), "long line one");
  EXPECT_EQ(block.At(1), "lin");
  EXPECT_EQ(block.At(2), "");
  std::filesystem::resize_file(path_, 0);
  file.ReadLines(1, 1u << 20, block);
  ASSERT_EQ(block.Size(), 2u);
  EXPECT_EQ(block.At(1), "");
  EXPECT_EQ(block.At(2), "");
}

TEST_F(FileLinesTest, ARotatedFileIsReopenedByName) {
  WriteFile(path_, "old 1\nold 2\n");
  FileLines file(path_);
  file.WaitIndexed();
  // The old file is moved away and a new one takes its name.
  std::filesystem::rename(path_, path_ + ".1");
  WriteFile(path_, "new\n");
  EXPECT_EQ(file.Refresh(), FileChange::kReplaced);
  file.WaitIndexed();
  EXPECT_EQ(AllLines(file), std::vector<std::string>{"new"});
  // The renamed file's growth is not reported, so FileLines now follows the name, not the old
  // file.
  AppendFile(path_ + ".1", "old 3\n");
  EXPECT_EQ(file.Refresh(), FileChange::kNone);
}

TEST_F(FileLinesTest, ARemovedFileKeepsItsLinesUntilItComesBack) {
  WriteFile(path_, "before\n");
  FileLines file(path_);
  file.WaitIndexed();
  std::filesystem::remove(path_);
  // Removal is told once; a second Refresh sees nothing new.
  EXPECT_EQ(file.Refresh(), FileChange::kRemoved);
  EXPECT_EQ(file.Refresh(), FileChange::kNone);
  // The lines already indexed are kept while the name is missing.
  EXPECT_EQ(AllLines(file), std::vector<std::string>{"before"});
  WriteFile(path_, "after\n");
  EXPECT_EQ(file.Refresh(), FileChange::kReplaced);
  file.WaitIndexed();
  EXPECT_EQ(AllLines(file), std::vector<std::string>{"after"});
}

TEST_F(FileLinesTest, TheFirstLinesAreThereBeforeALongFileIsIndexed) {
  // 16 MiB of 100-byte lines (99 bytes and an LF), far more than the first 64 KiB read.
  const std::string text = NumberedLines(16u << 20, 99, "\n");
  WriteFile(path_, text);
  size_t count_at_first_report = 0;
  std::string first_line_then;
  FileChange change_then = FileChange::kGrown;
  int reports = 0;
  // The worker waits for its report to return, so what the report sees is what the first
  // piece of the file gave, the rest of the file not yet indexed.
  FileLines file(path_, [&] {
    // Only the first report is recorded; later ones return at once.
    if (reports++ > 0) return;
    count_at_first_report = file.Count();
    first_line_then = file.Line(0);
    change_then = file.Refresh();
  });
  file.WaitIndexed();
  // The first 64 KiB hold 65536 / 100 = 655 whole lines; the 36 bytes of the 656th are not yet
  // counted.
  EXPECT_EQ(count_at_first_report, (64u << 10) / 100);
  EXPECT_EQ(first_line_then, ReferenceSplit(text.substr(0, 100))[0]);
  // Not indexed yet is not grown: the file is as it was.
  EXPECT_EQ(change_then, FileChange::kNone);
  EXPECT_EQ(file.Count(), ReferenceSplit(text).size());
  EXPECT_EQ(file.Line(12345), ReferenceSplit(text.substr(12345 * 100, 100))[0]);
  EXPECT_GE(file.LongestLine(), 100u);
}

} // namespace
