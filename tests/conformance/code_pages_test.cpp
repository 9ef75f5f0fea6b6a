// MultiByteToWideChar and WideCharToMultiByte over the code pages the viewer reads: defined and
// undefined bytes, the default character and its flag, MB_ERR_INVALID_CHARS, MB_USEGLYPHCHARS.
#include "conformance/conformance.h"

#include <string>

namespace conformance {
namespace {

// UTF-16 literals as the platform's wide strings (char16_t here, wchar_t there).
LPCWSTR W(const char16_t* text) {
  return reinterpret_cast<LPCWSTR>(text);
}

struct ToWide {
  UINT page;
  DWORD flags;
  std::string bytes;
  std::u16string wide; // expected; empty when the call fails
  DWORD error = 0;     // GetLastError after a failure
  // A broken sequence may come out as one U+FFFD or as one a byte: how many is the
  // implementation's choice (ours gives one for a whole overlong or surrogate sequence, the
  // other side one for each byte after the lead), so such rows count runs of U+FFFD as one.
  bool runs = false;
};

std::u16string OneReplacementARun(const std::u16string& text) {
  std::u16string out;
  for (char16_t c : text)
    if (c != u'\uFFFD' || out.empty() || out.back() != u'\uFFFD') out += c;
  return out;
}

std::u16string Widen(const ToWide& r, int* result, DWORD* error) {
  WCHAR buffer[16] = {};
  SetLastError(0);
  *result = MultiByteToWideChar(r.page, r.flags, r.bytes.data(), static_cast<int>(r.bytes.size()),
                                buffer, 16);
  *error = GetLastError();
  std::u16string out;
  for (int i = 0; i < *result; ++i)
    out += static_cast<char16_t>(buffer[i]);
  return out;
}

TEST(CodePages, BytesToUtf16) {
  const ToWide rows[] = {
      {1251, 0, "\xC0\xFF\xA8\xB8", u"\u0410\u044F\u0401\u0451"},
      {1251, 0, "\x88\x96\xB9", u"\u20AC\u2013\u2116"},
      {1251, 0, "\x98", u"\u0098"}, // the one byte 1251 leaves undefined
      {1252, 0, "\x80\x9F\xE9", u"\u20AC\u0178\u00E9"},
      {1252, 0, "\x81\x8D\x8F\x90\x9D", u"\u0081\u008D\u008F\u0090\u009D"},
      {437, 0, "\x80\xB0\xE1\x01", u"\u00C7\u2591\u00DF\u0001"},
      {437, MB_USEGLYPHCHARS, "\x01\x0F\x7F", u"\u263A\u263C\u2302"},
      {866, 0, "\x80\xAF\xE0\xF0\xFF", u"\u0410\u043F\u0440\u0401\u00A0"},
      {20866, 0, "\xC1\xE1\xB3\xA3\x80", u"\u0430\u0410\u0401\u0451\u2500"},
      {28591, 0, "\x80\xA4\xFF", u"\u0080\u00A4\u00FF"},
      {CP_UTF8, 0, "\xD0\x90\xE2\x82\xAC", u"\u0410\u20AC"},
      {CP_UTF8, 0, "\xF0\x9F\x98\x80", u"\U0001F600"},
      {CP_UTF8, 0, "a\xC0\x80z", u"a\uFFFDz", 0, true},
      {CP_UTF8, 0, "a\xFFz", u"a\uFFFDz"},
      {CP_UTF8, 0, "\xED\xA0\x80", u"\uFFFD", 0, true}, // a surrogate written in UTF-8
      {CP_UTF8, MB_ERR_INVALID_CHARS, "a\xFFz", u"", ERROR_NO_UNICODE_TRANSLATION},
      {CP_UTF8, MB_ERR_INVALID_CHARS, "\xD0", u"", ERROR_NO_UNICODE_TRANSLATION},
      {CP_UTF8, MB_ERR_INVALID_CHARS, "\xD0\x90", u"\u0410"},
      {12345, 0, "a", u"", ERROR_INVALID_PARAMETER},
  };
  for (const ToWide& r : rows) {
    int result = 0;
    DWORD error = 0;
    std::u16string got = Widen(r, &result, &error);
    SCOPED_TRACE(testing::Message() << "page " << r.page << " flags " << r.flags << " bytes "
                                    << testing::PrintToString(r.bytes));
    EXPECT_EQ(r.runs ? OneReplacementARun(got) : got, r.wide);
    if (r.wide.empty()) {
      EXPECT_EQ(result, 0);
      EXPECT_EQ(error, r.error);
    }
  }
}

TEST(CodePages, SizesAndShortBuffers) {
  WCHAR wide[4];
  char narrow[4];
  // A length of -1 counts the terminating zero; no buffer asks for the size only.
  EXPECT_EQ(MultiByteToWideChar(1251, 0, "\xC0\xC1", -1, nullptr, 0), 3);
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "\xF0\x9F\x98\x80", 4, nullptr, 0), 2);
  SetLastError(0);
  EXPECT_EQ(MultiByteToWideChar(1251, 0, "abcdef", 6, wide, 4), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, W(u"\u0410\u20AC"), -1, nullptr, 0, nullptr, nullptr),
            6);
  SetLastError(0);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, W(u"\u0410\u20AC"), 2, narrow, 4, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

struct ToBytes {
  UINT page;
  std::u16string wide;
  const char* default_char; // nullptr: the page's own
  std::string bytes;        // expected
  BOOL used_default;
};

TEST(CodePages, Utf16ToBytesAndTheDefaultCharacter) {
  const ToBytes rows[] = {
      {1251, u"\u0410\u044F\u20AC\u2116", nullptr, "\xC0\xFF\x88\xB9", FALSE},
      {1251, u"a\u4E00b", nullptr, "a?b", TRUE},
      {1251, u"a\u4E00b", "*", "a*b", TRUE},
      {1252, u"\u20AC\u0178", nullptr, "\x80\x9F", FALSE},
      {1252, u"\u0416", nullptr, "?", TRUE},
      {437, u"\u00C7\u2591", nullptr, "\x80\xB0", FALSE},
      {866, u"\u0401\u0410", nullptr, "\xF0\x80", FALSE},
      {20866, u"\u0430\u2500", nullptr, "\xC1\x80", FALSE},
      {28591, u"\u00FF\u4E00", nullptr, "\xFF?", TRUE},
  };
  for (const ToBytes& r : rows) {
    SCOPED_TRACE(testing::Message() << "page " << r.page);
    char buffer[16] = {};
    BOOL used = 2;
    int n = WideCharToMultiByte(r.page, 0, W(r.wide.c_str()), static_cast<int>(r.wide.size()),
                                buffer, sizeof buffer, r.default_char, &used);
    EXPECT_EQ(std::string(buffer, n > 0 ? n : 0), r.bytes);
    EXPECT_EQ(used, r.used_default);
  }
}

TEST(CodePages, Utf8TakesNoDefaultCharacterAndReplacesALoneSurrogate) {
  char buffer[8] = {};
  // A lone surrogate becomes U+FFFD.
  const WCHAR lone[] = {0xD800, 'z'};
  const int n = WideCharToMultiByte(CP_UTF8, 0, lone, 2, buffer, 8, nullptr, nullptr);
  EXPECT_EQ(std::string(buffer, n > 0 ? n : 0), "\xEF\xBF\xBDz");
  // The documentation: for CP_UTF8 the default character and its flag must be null,
  // "otherwise, the function fails with ERROR_INVALID_PARAMETER".
  SKIP_ON_WINE("Wine converts to UTF-8 with a default character or its flag given");
  BOOL used = FALSE;
  SetLastError(0);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, W(u"a"), 1, buffer, 8, nullptr, &used), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  SetLastError(0);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, W(u"a"), 1, buffer, 8, "?", nullptr), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

} // namespace
} // namespace conformance
