/*
 * Checks TFileLines, the checker's line splitter, against TQuestionnaireFile's ReadLine over byte
 * patterns chosen around line ends, the SUB byte, and block and run edges. One test matches each
 * line's text and start offset with what ReadLine and LineOffset give. The other matches the
 * counts of lone LFs and lone CRs, the SUB offset and the high-byte flag with a plain byte-by-byte
 * count. The cases expect CR alone to end a line and LF alone to stay as text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/checker_parts.h"
#include "app/questionnaire_file.h"
#include "checker_fixture.h"

namespace {

struct LinesCase {
  const char* what;
  std::string bytes;
};

void PrintTo(const LinesCase& c, std::ostream* os) {
  *os << c.what;
}

class FileLines : public TempFolder, public ::testing::WithParamInterface<LinesCase> {};

// The checker's lines are the reader's: the same texts, beginning at the same places, and
// the data ending where the reader's does.
TEST_P(FileLines, AreTheLinesTheReaderReads) {
  const std::string& bytes = GetParam().bytes;
  TQuestionnaireFile file;
  file.Open(Write("cosm.opr", bytes));
  const TFileLines lines(bytes);
  std::string line;
  int index = 0;
  for (; file.ReadLine(line); ++index) {
    ASSERT_LT(index, lines.Count());
    EXPECT_EQ(lines.Text(index), line) << "line " << index;
    EXPECT_EQ(lines.Start(index), file.LineOffset()) << "line " << index;
  }
  // Index Count() acts as a sentinel: its start is where the reader stopped, at the data's end or
  // the SUB, and its text is empty.
  EXPECT_EQ(lines.Count(), index);
  EXPECT_EQ(lines.Start(lines.Count()), file.LineOffset());
  EXPECT_EQ(lines.Text(lines.Count()), "");
}

// What lies beneath the lines, counted plainly one byte at a time.
TEST_P(FileLines, CountWhatLiesBeneathTheLines) {
  const std::string& bytes = GetParam().bytes;
  // Only bytes before the first SUB are counted; with no SUB, find gives npos and substr keeps
  // everything.
  const std::string_view data = std::string_view(bytes).substr(0, bytes.find('\x1a'));
  size_t loneLfs = 0, loneCrs = 0;
  for (size_t i = 0; i < data.size(); ++i) {
    // An LF is lone when it is not preceded by a CR. A CR is lone when it is not followed by an
    // LF, which includes a CR as the last byte before SUB or the end.
    loneLfs += data[i] == '\n' && (i == 0 || data[i - 1] != '\r');
    loneCrs += data[i] == '\r' && (i + 1 == data.size() || data[i + 1] != '\n');
  }
  const TFileLines lines(bytes);
  EXPECT_EQ(lines.LoneLfs(), loneLfs);
  EXPECT_EQ(lines.LoneCrs(), loneCrs);
  // With no SUB both sides are npos.
  EXPECT_EQ(lines.Sub(), bytes.find('\x1a'));
  // The high-byte flag covers every byte, even those after SUB, so "a high byte after SUB only"
  // expects true.
  EXPECT_EQ(lines.HasHighByte(),
            std::any_of(bytes.begin(), bytes.end(), [](char c) { return c & 0x80; }));
}

// CR, LF, CR LF and a high byte on each side of the places where runs of 16 and 64 bytes end,
// and after more than 255 runs.
std::string OnEdges() {
  // At each edge, a lone CR stands at edge-2, a CR LF straddles edge-1 and edge, a lone LF follows
  // at edge+1 and a high byte at edge+3. For edge 16 that gives CR at 14, CR LF at 15–16, LF at 17
  // and 0xC0 at 19. 4096 ends the 256th run of 16 bytes.
  std::string bytes(5000, 'x');
  for (size_t edge : {size_t(16), size_t(64), size_t(4080), size_t(4096)}) {
    bytes[edge - 2] = '\r';
    bytes[edge - 1] = '\r';
    bytes[edge] = '\n';
    bytes[edge + 1] = '\n';
    bytes[edge + 3] = '\xc0';
  }
  // A CR LF split across the 192 = 3 × 64 boundary, with no lone byte beside it.
  bytes[63 + 128] = '\r';
  bytes[64 + 128] = '\n';
  // A final CR tests a lone CR as the very last byte.
  return bytes + "\r";
}

std::string AcrossABlock(const std::string& end) {
  // With 65535 filler bytes, the line end's first byte is the last byte of a 64 KiB block, and the
  // LF or "$nam" falls into the next block.
  std::string bytes(64 * 1024 - 1, 'x');
  return bytes + end + "$nam" + end + "after";
}

INSTANTIATE_TEST_SUITE_P(
    Checker, FileLines,
    ::testing::Values(LinesCase{"empty", ""}, LinesCase{"one line, no end", "$nam"},
                      LinesCase{"CR LF", "$nam\r\nT\r\n"}, LinesCase{"CR alone", "$nam\rT\r"},
                      LinesCase{"LF alone is text", "$nam\nT\r\nx\n"},
                      LinesCase{"CR CR LF", "a\r\r\nb\r\n\r\n"},
                      LinesCase{"SUB ends the data", "a\r\nb\x1a\r\nc\r\n"},
                      LinesCase{"SUB after a CR", "a\r\x1a\nb"},
                      LinesCase{"CR LF across a block", AcrossABlock("\r\n")},
                      LinesCase{"CR at a block's end", AcrossABlock("\r")},
                      LinesCase{"line ends on the edges of 16 and 64 bytes", OnEdges()},
                      LinesCase{"thousands of empty lines", std::string(5000, '\r')},
                      LinesCase{"thousands of LFs alone", std::string(5000, '\n') + "\r\n"},
                      LinesCase{"a high byte last, after a long run",
                                std::string(5000, 'x') + "\r\n\xe0"},
                      LinesCase{"a high byte after SUB only", std::string(100, 'x') + "\x1a\xe0"}),
    [](const auto& info) {
      // Unlike the Checker suite, non-alphanumeric characters become '_' here.
      std::string name;
      for (const char* c = info.param.what; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

} // namespace
