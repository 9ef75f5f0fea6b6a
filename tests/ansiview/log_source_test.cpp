// The text to show: a file's lines split at every kind of line end, also where a block of the
// read ends between CR and LF, kept byte for byte; the code page decided once from the start
// of the text, or given; UTF-8 without its byte order mark; a stream's lines as they arrive,
// its code page decided from what has arrived when the first lines are there.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "ansiview/ansiview_fixture.h"
#include "ansiview_app/log_source.h"
#include "ansiview_app/text_encoding.h"

namespace ansiview_test {
namespace {

using Lines = std::vector<std::string>;

Lines AllLines(TLogSource& source) {
  Lines lines;
  for (int64_t i = 0; i < source.LineCount(); ++i)
    lines.push_back(source.Line(i));
  return lines;
}

Lines Read(const std::string& bytes, UINT* codePage = nullptr, const char* name = "text",
           UINT given = 0) {
  ViewerRun folder;
  std::unique_ptr<TLogSource> source = TLogSource::FromFile(folder.Write(name, bytes));
  source->SetCodePage(given, IsAnsName(name));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!source->Complete() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(source->DecideCodePage());
  if (codePage) *codePage = source->CodePage();
  return AllLines(*source);
}

TEST(AnsiviewText, LinesEndAtCrLfLfOrCrAndKeepEverythingElse) {
  struct Case {
    const char* what;
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"empty", "", {}},
      {"CR LF", "a\r\nb\r\n", {"a", "b"}},
      {"LF, and a last line without an end", "a\nb", {"a", "b"}},
      {"CR", "a\rb\r", {"a", "b"}},
      {"mixed, with empty lines", "a\r\n\n\r\rb\n\r", {"a", "", "", "", "b", ""}},
      {"LF CR is two ends", "a\n\rb", {"a", "", "b"}},
      {"escapes and tabs stay", "\x1b[1;31mred\x1b[0m\tx\n", {"\x1b[1;31mred\x1b[0m\tx"}},
      {"a NUL stays", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Read(c.bytes), c.lines);
  }
}

TEST(AnsiviewText, ALineEndSplitByTheEndOfABlockIsStillOne) {
  // The first line's CR falls before, on and after the last byte of a block of 256 KiB.
  constexpr size_t kBlock = 256 * 1024;
  for (size_t length : {kBlock - 2, kBlock - 1, kBlock}) {
    SCOPED_TRACE(length);
    const std::string first(length, 'y');
    EXPECT_EQ(Read(first + "\r\nz\r\n"), (Lines{first, "z"}));
    EXPECT_EQ(Read(first + "\rz"), (Lines{first, "z"}));
    EXPECT_EQ(Read(first + "\r"), (Lines{first}));
  }
}

TEST(AnsiviewText, TheStartOfTheTextDecidesItsCodePageOnce) {
  const std::string head(64 * 1024 - 1, 'a');
  struct Case {
    const char* what;
    std::string bytes;
    Lines lines;
    UINT codePage;
    const char* name = "text";
    UINT given = 0;
  } cases[] = {
      {"UTF-8", "Привет\n日本 ½\n", {"Привет", "日本 ½"}, 65001},
      {"the byte order mark goes",
       "\xEF\xBB\xBF"
       "abc\nd\n",
       {"abc", "d"},
       65001},
      {"a byte order mark alone", "\xEF\xBB\xBF\n", {""}, 65001},
      {"Windows-1251", "\xCF\xF0\xE8\xE2\xE5\xF2\n", {"\xCF\xF0\xE8\xE2\xE5\xF2"}, 1251},
      {"one line that is no UTF-8 makes it all Windows-1251",
       "Привет\n\xE9t\xE9\n",
       {"Привет", "\xE9t\xE9"},
       1251},
      {"a character cut by a line end is no UTF-8", "\xD0\n\x9F\n", {"\xD0", "\x9F"}, 1251},
      {"a bad byte after the first 64 KiB decides nothing",
       head + "\xD0\x9F\xFF\n",
       {head + "\xD0\x9F\xFF"},
       65001},
      {"a character cut by the 64 KiB line is still UTF-8",
       head + "\xD0\x9F\n",
       {head + "\xD0\x9F"},
       65001},
      {"*.ans is code page 437", "\xDB\xB0\n", {"\xDB\xB0"}, 437, "art.ANS"},
      {"a code page given is kept", "\xEF\xBB\xBFx\n", {"\xEF\xBB\xBFx"}, 1252, "text", 1252},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UINT codePage = 0;
    EXPECT_EQ(Read(c.bytes, &codePage, c.name, c.given), c.lines);
    EXPECT_EQ(codePage, c.codePage);
  }
  for (const char* name :
       {"auto", "utf-8", "cp1251", "cp1252", "cp437", "cp866", "koi8-r", "latin1"})
    EXPECT_TRUE(EncodingCodePage(name)) << name;
  EXPECT_EQ(EncodingCodePage("koi8-r"), 20866u);
  EXPECT_FALSE(EncodingCodePage("ebcdic"));
}

TEST(AnsiviewText, AStreamIsShownAsItArrivesInTheCodePageOfItsFirstLines) {
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  std::unique_ptr<TLogSource> source = TLogSource::FromStream(pipe_ends[0]);
  source->SetCodePage(0, false);
  EXPECT_FALSE(source->ReadStream());
  EXPECT_FALSE(source->DecideCodePage()) << "nothing has arrived to decide from";
  const std::string first = "\xEF\xBB\xBFПривет\n";
  ASSERT_EQ(write(pipe_ends[1], first.data(), first.size()), ssize_t(first.size()));
  EXPECT_TRUE(source->ReadStream());
  ASSERT_TRUE(source->DecideCodePage());
  EXPECT_EQ(source->CodePage(), UINT(CP_UTF8));
  // Bytes that are no UTF-8 later change nothing: the decision was made once.
  const std::string later = "\xCF\xF0\n";
  ASSERT_EQ(write(pipe_ends[1], later.data(), later.size()), ssize_t(later.size()));
  close(pipe_ends[1]);
  while (!source->StreamEnded())
    source->ReadStream();
  EXPECT_EQ(source->CodePage(), UINT(CP_UTF8));
  EXPECT_EQ(AllLines(*source), (Lines{"Привет", "\xCF\xF0"}));
  EXPECT_TRUE(source->Complete());
  close(pipe_ends[0]);
}

TEST(AnsiviewText, WindowsTextTurnsIntoUtf8ForAPattern) {
  EXPECT_EQ(AnsiToUtf8("\xCF\xF0\xE8\xE2\xE5\xF2 [a-z]+"), "Привет [a-z]+");
  EXPECT_EQ(Utf8ToAnsi("Привет"), "\xCF\xF0\xE8\xE2\xE5\xF2");
  EXPECT_EQ(AnsiToUtf8(""), "");
}

} // namespace
} // namespace ansiview_test
