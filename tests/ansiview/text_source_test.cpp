// Reading the text to show: lines split at every kind of line end, also where a block of the
// read ends between CR and LF, kept byte for byte; the code page decided once from the start
// of the text, or given; UTF-8 without its byte order mark.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "ansiview/ansiview_fixture.h"
#include "ansiview_app/text_source.h"

namespace ansiview_test {
namespace {

// Writes `bytes` to a new file named `name` in a fresh folder, reads every line through
// TTextSource and returns them in order. `given` is 0 in every automatic case. The code page is
// reported through `codePage` only when a pointer is passed. A failed Open or ReadLines is
// reported with `why`, but the lines read so far are still returned.
std::vector<std::string> Read(const std::string& bytes, UINT* codePage = nullptr,
                              const char* name = "text", UINT given = 0) {
  ViewerRun folder;
  TTextSource source;
  // The code page is set before Open, so a given page is in place before any text is read.
  source.SetCodePage(given);
  std::string why;
  EXPECT_TRUE(source.Open(folder.Write(name, bytes), why)) << why;
  TStringList list;
  EXPECT_TRUE(source.ReadLines(&list, why)) << why;
  std::vector<std::string> lines;
  for (int i = 0; i < list.Count(); ++i)
    lines.push_back(list.Get(i));
  // The code page is read only after ReadLines, once the start of the text has decided it.
  if (codePage) *codePage = source.CodePage();
  return lines;
}

using Lines = std::vector<std::string>;

// Each kind of end closes exactly one line. "a\n\rb" therefore gives three lines, since LF
// followed by CR is two ends. A final end adds no empty line: "b\n\r" ends with "b" and one empty
// line, not two.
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
  // With a line of length L, the CR sits at byte L. For L = kBlock - 2, the CR and LF are both in
  // the first block. For kBlock - 1, the CR is that block's last byte and the LF opens the next
  // block. For kBlock, the CR itself opens the second block.
  for (size_t length : {kBlock - 2, kBlock - 1, kBlock}) {
    SCOPED_TRACE(length);
    const std::string first(length, 'y');
    EXPECT_EQ(Read(first + "\r\nz\r\n"), (Lines{first, "z"}));
    EXPECT_EQ(Read(first + "\rz"), (Lines{first, "z"}));
    // A CR as the very last byte still ends the line and adds no empty line after it.
    EXPECT_EQ(Read(first + "\r"), (Lines{first}));
  }
}

TEST(AnsiviewText, TheStartOfTheTextDecidesItsCodePageOnce) {
  // 65535 bytes: after `head`, "\xD0" is the last byte of the first 64 KiB and "\x9F" the first
  // byte past it, so a character can straddle that limit.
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
  // Each of these names must be recognised, "auto" included; an unknown name such as "ebcdic"
  // gives a false value.
  for (const char* name :
       {"auto", "utf-8", "cp1251", "cp1252", "cp437", "cp866", "koi8-r", "latin1"})
    EXPECT_TRUE(EncodingCodePage(name)) << name;
  EXPECT_EQ(EncodingCodePage("koi8-r"), 20866u);
  EXPECT_FALSE(EncodingCodePage("ebcdic"));
}

TEST(AnsiviewText, StandardInputIsReadForADash) {
  ViewerRun folder;
  const std::string path = folder.Write("input", "one\ntwo\n");
  // Standard input is saved and then pointed at the file, so the dash reads it. It is put back
  // after reading, so the rest of the process keeps the original input.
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
  // Text() joins the lines with CR LF after each one, the last included.
  EXPECT_EQ(list.Text(), "one\r\ntwo\r\n");
}

} // namespace
} // namespace ansiview_test
