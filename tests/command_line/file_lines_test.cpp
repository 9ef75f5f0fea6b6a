#include <gtest/gtest.h>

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
  EXPECT_EQ(lines.Count(), index);
  EXPECT_EQ(lines.Start(lines.Count()), file.LineOffset());
  EXPECT_EQ(lines.Text(lines.Count()), "");
}

std::string AcrossABlock(const std::string& end) {
  std::string bytes(64 * 1024 - 1, 'x');
  return bytes + end + "$nam" + end + "after";
}

INSTANTIATE_TEST_SUITE_P(Checker, FileLines,
                         ::testing::Values(LinesCase{"empty", ""},
                                           LinesCase{"one line, no end", "$nam"},
                                           LinesCase{"CR LF", "$nam\r\nT\r\n"},
                                           LinesCase{"CR alone", "$nam\rT\r"},
                                           LinesCase{"LF alone is text", "$nam\nT\r\nx\n"},
                                           LinesCase{"CR CR LF", "a\r\r\nb\r\n\r\n"},
                                           LinesCase{"SUB ends the data", "a\r\nb\x1a\r\nc\r\n"},
                                           LinesCase{"SUB after a CR", "a\r\x1a\nb"},
                                           LinesCase{"CR LF across a block", AcrossABlock("\r\n")},
                                           LinesCase{"CR at a block's end", AcrossABlock("\r")}),
                         [](const auto& info) {
                           std::string name;
                           for (const char* c = info.param.what; *c; ++c)
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return name;
                         });

} // namespace
