// Reading the text to show: lines split at every kind of line end, also where a block of the
// read ends between CR and LF; UTF-8 turned into Windows-1251 with "?" for what it lacks and
// without its byte order mark; anything else kept byte for byte.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "ansiview/ansiview_fixture.h"
#include "ansiview_app/text_source.h"

namespace ansiview_test {
namespace {

std::vector<std::string> Read(const std::string& bytes) {
  ViewerRun folder;
  TTextSource source;
  std::string why;
  EXPECT_TRUE(source.Open(folder.Write("text", bytes), why)) << why;
  TStringList list;
  EXPECT_TRUE(source.ReadLines(&list, why)) << why;
  std::vector<std::string> lines;
  for (int i = 0; i < list.Count(); ++i)
    lines.push_back(list.Get(i));
  return lines;
}

using Lines = std::vector<std::string>;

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
  // The text is read in blocks of 256 KiB: the first line's CR falls before, on and after the
  // last byte of the first block.
  constexpr size_t kBlock = 256 * 1024;
  for (size_t length : {kBlock - 2, kBlock - 1, kBlock}) {
    SCOPED_TRACE(length);
    const std::string first(length, 'y');
    EXPECT_EQ(Read(first + "\r\nz\r\n"), (Lines{first, "z"}));
    EXPECT_EQ(Read(first + "\rz"), (Lines{first, "z"}));
    EXPECT_EQ(Read(first + "\r"), (Lines{first}));
  }
}

TEST(AnsiviewText, Utf8BecomesWindows1251AndAnythingElseStaysAsItIs) {
  struct Case {
    const char* what;
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"UTF-8",
       "Привет\nмир — №1\n",
       {"\xCF\xF0\xE8\xE2\xE5\xF2", "\xEC\xE8\xF0 \x97 \xB9"
                                    "1"}},
      {"what Windows-1251 lacks is ?", "日本 ok\n", {"?? ok"}},
      {"the byte order mark goes",
       "\xEF\xBB\xBF"
       "abc\nd\n",
       {"abc", "d"}},
      {"a byte order mark alone", "\xEF\xBB\xBF\n", {""}},
      {"Windows-1251 stays", "\xCF\xF0\xE8\xE2\xE5\xF2\n", {"\xCF\xF0\xE8\xE2\xE5\xF2"}},
      {"one line that is no UTF-8 keeps all as they are",
       "Привет\n\xE9t\xE9\n",
       {"Привет", "\xE9t\xE9"}},
      {"a character cut by a line end is no UTF-8", "\xD0\n\x9F\n", {"\xD0", "\x9F"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Read(c.bytes), c.lines);
  }
}

TEST(AnsiviewText, StandardInputIsReadForADash) {
  ViewerRun folder;
  const std::string path = folder.Write("input", "one\ntwo\n");
  int saved = dup(STDIN_FILENO);
  FILE* in = freopen(path.c_str(), "r", stdin);
  ASSERT_TRUE(in);
  TTextSource source;
  std::string why;
  ASSERT_TRUE(source.Open("-", why));
  TStringList list;
  ASSERT_TRUE(source.ReadLines(&list, why));
  dup2(saved, STDIN_FILENO);
  close(saved);
  EXPECT_EQ(list.Text(), "one\r\ntwo\r\n");
}

} // namespace
} // namespace ansiview_test
