#include "win32/core/cp1251.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

namespace win32 {
namespace {

// The C library's own converter serves as an independent table to check ours against.
char32_t LibcCp1251(unsigned char byte, bool& known) {
  iconv_t cd = iconv_open("UTF-32LE", "CP1251");
  known = cd != iconv_t(-1);
  if (!known) return 0;
  char in[1] = {char(byte)};
  unsigned char out[4] = {};
  char* ip = in;
  char* op = reinterpret_cast<char*>(out);
  size_t il = 1, ol = 4;
  const size_t r = iconv(cd, &ip, &il, &op, &ol);
  iconv_close(cd);
  if (r == size_t(-1)) {
    known = false;
    return 0;
  }
  return char32_t(out[0] | (out[1] << 8) | (out[2] << 16) | (out[3] << 24));
}

TEST(Cp1251, EveryByteMapsAsTheCodePageDefines) {
  int checked = 0;
  for (int b = 0; b < 256; ++b) {
    bool known;
    const char32_t expect = LibcCp1251(static_cast<unsigned char>(b), known);
    if (!known) continue; // 0x98 is undefined in the code page
    EXPECT_EQ(Cp1251ToUnicode(static_cast<unsigned char>(b)), expect) << "byte " << b;
    ++checked;
  }
  if (checked == 0) GTEST_SKIP() << "the C library has no CP1251 converter here";
  EXPECT_EQ(checked, 255);
  EXPECT_EQ(Cp1251ToUnicode(0x98), U'\u0098');
  // A few that matter to the program's captions.
  EXPECT_EQ(Cp1251ToUnicode(0xC0), U'А');
  EXPECT_EQ(Cp1251ToUnicode(0xFF), U'я');
  EXPECT_EQ(Cp1251ToUnicode(0xA8), U'Ё');
  EXPECT_EQ(Cp1251ToUnicode(0xB8), U'ё');
  EXPECT_EQ(Cp1251ToUnicode(0xB9), U'№');
}

TEST(Cp1251, EveryByteSurvivesUtf8AndBack) {
  std::string all;
  for (int b = 0; b < 256; ++b)
    all += char(b);
  const std::string utf8 = Cp1251ToUtf8(all);
  EXPECT_EQ(Utf8ToCp1251(utf8), all);
  EXPECT_EQ(U32ToCp1251(Cp1251ToU32(all)), all);
  EXPECT_EQ(Cp1251ToUtf8("\xC2\xFB\xF5\xEE\xE4"), "Выход");
  EXPECT_EQ(Utf8ToCp1251("&Старт"), "&\xD1\xF2\xE0\xF0\xF2");
}

TEST(Cp1251, UnmappableAndMalformedBecomeQuestionMarks) {
  struct Case {
    std::string utf8, want;
  } cases[] = {
      {"a中b", "a?b"},       // no such character in the code page
      {"x\xFFy", "x?y"},     // a byte that never starts a sequence
      {"\xD0", "?"},         // truncated two-byte sequence
      {"\xE2\x82", "??"},    // truncated three-byte sequence
      {"\xC0\xAF", "?"},     // overlong encoding of '/'
      {"\xED\xA0\x80", "?"}, // a UTF-16 surrogate
      {"😀!", "?!"},          // beyond the basic plane
      {"€–№", "\x88\x96\xB9"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Utf8ToCp1251(c.utf8), c.want) << c.utf8;
}

} // namespace
} // namespace win32
