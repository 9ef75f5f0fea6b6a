/*
 * Checks MultiByteToWideChar and WideCharToMultiByte against UTF-8, the ANSI page, several
 * single-byte pages and UTF-16. It also covers surrogate pairs, malformed UTF-8, default
 * characters, glyph characters, -1 lengths and the last error each refusal sets. ToWide and
 * ToBytes wrap each conversion in the usual two passes: a size query with no buffer, then the
 * conversion into a buffer of that size, so the tests can compare whole strings. The tables expect
 * the ANSI page to read like page 1251 and the OEM page like 866.
 */
#include <gtest/gtest.h>

#include <winbase.h>
#include <winnls.h>

#include <functional>
#include <string>

namespace {

// Both calls as programs make them: first the length, then the text.
std::u16string ToWide(UINT code_page, const std::string& bytes, DWORD flags = 0) {
  // The first pass, with a null buffer and size 0, returns the number of UTF-16 units needed. A
  // result of 0 leaves out empty and skips the second pass.
  int n = MultiByteToWideChar(code_page, flags, bytes.data(), int(bytes.size()), nullptr, 0);
  std::u16string out(size_t(n), u'\0');
  if (n) {
    EXPECT_EQ(MultiByteToWideChar(code_page, flags, bytes.data(), int(bytes.size()), out.data(), n),
              n);
  }
  return out;
}

// used, if given, receives whether a default character was substituted. fallback replaces the
// page's own default character.
std::string ToBytes(UINT code_page, const std::u16string& text, BOOL* used = nullptr,
                    const char* fallback = nullptr) {
  int n =
      WideCharToMultiByte(code_page, 0, text.data(), int(text.size()), nullptr, 0, fallback, used);
  std::string out(size_t(n), '\0');
  if (n) {
    EXPECT_EQ(WideCharToMultiByte(code_page, 0, text.data(), int(text.size()), out.data(), n,
                                  fallback, used),
              n);
  }
  return out;
}

struct Pair {
  const char* what;
  std::string utf8;
  std::string cp1251;
  std::u16string utf16;
};

// Each row is one text in three encodings, checked against each other in both directions.
const Pair kPairs[] = {
    {"ASCII", "$var", "$var", u"$var"},
    {"Cyrillic", "\xD0\x9F\xD1\x80\xD0\xB8", "\xCF\xF0\xE8", u"\u041F\u0440\u0438"},
    {"guillemets, dash, numero, euro", "\xC2\xAB\xE2\x80\x94\xE2\x84\x96\xE2\x82\xAC\xC2\xBB",
     "\xAB\x97\xB9\x88\xBB", u"\u00AB\u2014\u2116\u20AC\u00BB"},
    {"Ukrainian and Serbian letters", "\xD2\x90\xD1\x97\xD1\x9F", "\xA5\xBF\x9F",
     u"\u0490\u0457\u045F"},
};

TEST(CodePages, ConvertBetweenUtf8TheAnsiCodePageAndUtf16) {
  for (const Pair& p : kPairs) {
    SCOPED_TRACE(p.what);
    EXPECT_EQ(ToWide(CP_UTF8, p.utf8, MB_ERR_INVALID_CHARS), p.utf16);
    EXPECT_EQ(ToWide(CP_ACP, p.cp1251), p.utf16);
    EXPECT_EQ(ToWide(1251, p.cp1251), p.utf16);
    // used starts TRUE, so EXPECT_FALSE proves the call wrote it.
    BOOL used = TRUE;
    EXPECT_EQ(ToBytes(CP_ACP, p.utf16, &used), p.cp1251);
    EXPECT_FALSE(used);
    EXPECT_EQ(ToBytes(CP_UTF8, p.utf16), p.utf8);
  }
}

TEST(CodePages, CharactersBeyondUtf16sFirstPlaneTravelAsSurrogatePairs) {
  const std::string smile = "\xF0\x9F\x98\x80"; // U+1F600
  EXPECT_EQ(ToWide(CP_UTF8, smile), u"\U0001F600");
  EXPECT_EQ(ToBytes(CP_UTF8, u"\U0001F600"), smile);
  // An unpaired surrogate is replaced rather than refused.
  EXPECT_EQ(ToBytes(CP_UTF8, std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD"); // unpaired
}

TEST(CodePages, MalformedUtf8FailsOnlyWhenAskedTo) {
  // Each string is malformed UTF-8. With MB_ERR_INVALID_CHARS the size query fails with
  // ERROR_NO_UNICODE_TRANSLATION. Without the flag the conversion succeeds and puts U+FFFD in the
  // output.
  for (const std::string bad :
       {"\xCF\xF0\xE8", "a\xD0", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
    SCOPED_TRACE(bad);
    // The error is cleared first, so the check sees only the value this call set.
    SetLastError(0);
    EXPECT_EQ(
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bad.data(), int(bad.size()), nullptr, 0),
        0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NO_UNICODE_TRANSLATION));
    EXPECT_NE(ToWide(CP_UTF8, bad).find(u'\uFFFD'), std::u16string::npos);
  }
}

TEST(CodePages, AnsiTakesTheDefaultCharacterForWhatItCannotSay) {
  BOOL used = FALSE;
  // The CJK character has no byte in the ANSI page, so it becomes '?' and sets used. The literal
  // '?' at the end passes through unchanged.
  EXPECT_EQ(ToBytes(CP_ACP, u"a\u4E2Db?", &used), "a?b?");
  EXPECT_TRUE(used);
  // A fallback given by the caller replaces the page's default character.
  EXPECT_EQ(ToBytes(CP_ACP, u"a\u4E2Db", &used, "#"), "a#b");
  used = TRUE;
  EXPECT_EQ(ToBytes(CP_ACP, u"what?", &used), "what?");
  EXPECT_FALSE(used) << "a question mark of the text is no default character";
}

struct SingleBytePair {
  UINT code_page;
  std::string bytes;
  std::u16string utf16;
};

// The same bytes read differently page by page; bytes a page leaves undefined read as the
// control character of their own value.
const SingleBytePair kSingleBytePages[] = {
    {1252, "\xFC\xE9\xDF\x80\xBD", u"\u00FC\u00E9\u00DF\u20AC\u00BD"},
    {1252, "a\x81\x8D\x8F\x90\x9D", u"a\u0081\u008D\u008F\u0090\u009D"},
    {437, "\xDB\xB0\xC9\xCD\xBB\x81", u"\u2588\u2591\u2554\u2550\u2557\u00FC"},
    {866, "\x8F\xE0\xA8\xC4\xF0", u"\u041F\u0440\u0438\u2500\u0401"},
    {CP_OEMCP, "\x8F\xE0\xA8", u"\u041F\u0440\u0438"},
    {20866, "\xF0\xD2\xC9\xA3", u"\u041F\u0440\u0438\u0451"},
    {28591, "\xFC\xE9\x80\xFF", u"\u00FC\u00E9\u0080\u00FF"},
};

TEST(CodePages, SingleBytePagesGoBothWaysByteForCharacter) {
  for (const SingleBytePair& p : kSingleBytePages) {
    SCOPED_TRACE(p.code_page);
    // Each page must map byte for character in both directions. With MB_ERR_INVALID_CHARS it must
    // still accept every byte in its row, including those the page leaves undefined.
    EXPECT_EQ(ToWide(p.code_page, p.bytes), p.utf16);
    EXPECT_EQ(ToWide(p.code_page, p.bytes, MB_ERR_INVALID_CHARS), p.utf16);
    BOOL used = TRUE;
    EXPECT_EQ(ToBytes(p.code_page, p.utf16, &used), p.bytes);
    EXPECT_FALSE(used);
  }
  BOOL used = FALSE;
  // A character outside page 1252 takes the given fallback.
  EXPECT_EQ(ToBytes(1252, u"a\u041F", &used, "*"), "a*");
  EXPECT_TRUE(used);
  // Without a fallback, the page's own default '?' is used.
  EXPECT_EQ(ToBytes(437, u"\u4E2D"), "?");
}

TEST(CodePages, GlyphCharsShowTheOemControlBytesAsTheirPictures) {
  const std::string controls = "\x01\x02\x03\x0F\x10\x18\x1A\x1B\x7F";
  const std::u16string glyphs = u"\u263A\u263B\u2665\u263C\u25BA\u2191\u2192\u2190\u2302";
  // MB_USEGLYPHCHARS turns the OEM control bytes into their picture characters, and without it
  // they stay control characters. Page 1252 ignores the flag, and UTF-8 refuses it with
  // ERROR_INVALID_FLAGS.
  EXPECT_EQ(ToWide(437, controls, MB_USEGLYPHCHARS), glyphs);
  EXPECT_EQ(ToWide(437, controls), u"\x01\x02\x03\x0F\x10\x18\x1A\x1B\x7F");
  EXPECT_EQ(ToWide(1252, "\x01", MB_USEGLYPHCHARS), u"\x01") << "not an OEM page";
  SetLastError(0);
  char16_t wide[2];
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_USEGLYPHCHARS, "a", 1, wide, 2), 0);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_FLAGS));
}

TEST(CodePages, LengthMinusOneCountsTheTerminatingNul) {
  char16_t wide[8];
  // Length -1 converts up to and including the NUL. The two bytes therefore give 3, two characters
  // plus the terminator, which is written so the buffer reads as a C string.
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "\xCF\xE0", -1, wide, 8), 3);
  EXPECT_EQ(std::u16string(wide), u"\u041F\u0430");
  char bytes[8];
  // One character needs two UTF-8 bytes, and the NUL makes 3.
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\u041F", -1, bytes, 8, nullptr, nullptr), 3);
  EXPECT_STREQ(bytes, "\xD0\x9F");
}

TEST(CodePages, RefusesWhatItCannotDoAndSaysWhy) {
  char16_t wide[2];
  char bytes[2];
  BOOL used;
  struct Refusal {
    const char* what;
    std::function<int()> call;
    DWORD error;
  };
  // Each call must return 0 and set its own last error. Three characters into a two-unit buffer
  // gives ERROR_INSUFFICIENT_BUFFER. A zero source length and a used-default pointer with UTF-8
  // each give ERROR_INVALID_PARAMETER.
  const Refusal refusals[] = {
      {"too little room", [&] { return MultiByteToWideChar(CP_ACP, 0, "abc", 3, wide, 2); },
       ERROR_INSUFFICIENT_BUFFER},
      {"an unknown code page", [&] { return MultiByteToWideChar(50220, 0, "a", 1, wide, 2); },
       ERROR_INVALID_PARAMETER},
      {"an empty source", [&] { return MultiByteToWideChar(CP_ACP, 0, "a", 0, wide, 2); },
       ERROR_INVALID_PARAMETER},
      {"an unknown flag", [&] { return MultiByteToWideChar(CP_ACP, 0x40, "a", 1, wide, 2); },
       ERROR_INVALID_FLAGS},
      {"a default character for UTF-8",
       [&] { return WideCharToMultiByte(CP_UTF8, 0, u"a", 1, bytes, 2, nullptr, &used); },
       ERROR_INVALID_PARAMETER},
      {"too little room for bytes",
       [&] { return WideCharToMultiByte(CP_ACP, 0, u"abc", 3, bytes, 2, nullptr, nullptr); },
       ERROR_INSUFFICIENT_BUFFER},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.what);
    SetLastError(0);
    EXPECT_EQ(r.call(), 0);
    EXPECT_EQ(GetLastError(), r.error);
  }
}

} // namespace
