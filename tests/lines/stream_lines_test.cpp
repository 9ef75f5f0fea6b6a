#include "lines/stream_lines.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "lines/reference_split.h"

namespace {

using lines_test::AllLines;

class Pipe {
public:
  Pipe() { EXPECT_EQ(::pipe(ends_), 0); }
  ~Pipe() {
    CloseWriter();
    ::close(ends_[0]);
  }
  int Reader() const { return ends_[0]; }
  void Write(const std::string& bytes) {
    ASSERT_EQ(::write(ends_[1], bytes.data(), bytes.size()), ssize_t(bytes.size()));
  }
  void CloseWriter() {
    if (ends_[1] >= 0) ::close(ends_[1]);
    ends_[1] = -1;
  }

private:
  int ends_[2] = {-1, -1};
};

TEST(StreamLines, APipeFedInPiecesShowsLinesAsTheyComeAndItsEnd) {
  Pipe pipe;
  lines::StreamLines stream(pipe.Reader());
  EXPECT_FALSE(stream.ReadAvailable()); // nothing yet, and no wait for it
  EXPECT_FALSE(stream.Ended());
  EXPECT_EQ(stream.Count(), 0u);

  struct Step {
    std::string bytes;
    std::vector<std::string> lines;
  } steps[] = {
      {"fir", {"fir"}},                    // a partial line is shown as it is
      {"st\r", {"first"}},                 // a CR that may be half of a CR LF
      {"\nsecond\n", {"first", "second"}}, // it was
      {"\r", {"first", "second", ""}},     // an empty line ended by a CR
      {"x\r\ny", {"first", "second", "", "x", "y"}},
  };
  for (const Step& step : steps) {
    pipe.Write(step.bytes);
    EXPECT_TRUE(stream.ReadAvailable());
    EXPECT_EQ(AllLines(stream), step.lines) << testing::PrintToString(step.bytes);
    EXPECT_FALSE(stream.Ended());
  }
  EXPECT_GE(stream.LongestLine(), 7u);
  pipe.CloseWriter();
  EXPECT_FALSE(stream.ReadAvailable());
  EXPECT_TRUE(stream.Ended());
  EXPECT_TRUE(stream.Error().empty());
  EXPECT_EQ(stream.Count(), 5u);
}

TEST(StreamLines, OneReadTakesABoundedShareOfAFastWriter) {
  Pipe pipe;
  lines::StreamLines stream(pipe.Reader());
  std::string text;
  for (int i = 0; text.size() < lines::StreamLines::kMostPerRead + 4096; ++i)
    text += "line " + std::to_string(i) + "\n";
  // More than a pipe holds: stuffed in, then read until it is all there.
  size_t written = 0;
  while (written < text.size()) {
    size_t piece = std::min<size_t>(16384, text.size() - written);
    pipe.Write(text.substr(written, piece));
    written += piece;
    stream.ReadAvailable();
  }
  pipe.CloseWriter();
  while (!stream.Ended())
    stream.ReadAvailable();
  EXPECT_EQ(AllLines(stream), lines_test::ReferenceSplit(text));
}

TEST(StreamLines, ABadDescriptorIsAClearError) {
  EXPECT_THROW(lines::StreamLines stream(-1), std::runtime_error);
}

} // namespace
