/*
 * Maps --encoding names to code pages, decides a text's code page from its start, and converts
 * between UTF-8 and Windows-1251. Each conversion goes through UTF-16 with MultiByteToWideChar and
 * WideCharToMultiByte. Both calls are made twice: once with no buffer to get the size, then again
 * to fill a buffer of exactly that size.
 */
#include "ansiview_app/text_encoding.h"

#include <winnls.h>

#include <cctype>

namespace {

struct TEncodingName {
  const char* name;
  UINT codePage;
};

// EncodingCodePage matches these names exactly and case-sensitively, so "UTF-8" is not known.
constexpr TEncodingName kEncodings[] = {
    {"auto", 0},    {"utf-8", 65001}, {"utf8", 65001},   {"cp1251", 1251},  {"cp1252", 1252},
    {"cp437", 437}, {"cp866", 866},   {"koi8-r", 20866}, {"latin1", 28591},
};

// Valid UTF-8, a character cut off at the end of a text read only in part aside.
bool IsUtf8Start(std::string head, bool whole) {
  if (!whole) {
    // Drop a sequence the cut leaves unfinished: its lead byte is among the last three.
    for (size_t back = 1; back <= 3 && back <= head.size(); ++back) {
      const auto c = static_cast<unsigned char>(head[head.size() - back]);
      // Continuation bytes (10xxxxxx) are skipped while searching back for the lead byte.
      if ((c & 0xC0) == 0x80) continue;
      // Suppose the head ends with a three-byte lead (>= 0xE0) followed by one continuation byte.
      // At back=2 need is 3, which is more than 2, so both bytes are dropped.
      const size_t need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
      if (need > back) head.resize(head.size() - back);
      break;
    }
  }
  // An empty head counts as UTF-8, since a zero-length conversion would report 0 and look invalid.
  return head.empty() || MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, head.data(),
                                             static_cast<int>(head.size()), nullptr, 0) > 0;
}

bool EndsWith(const std::string& s, const char* tail) {
  const std::string t(tail);
  if (s.size() < t.size()) return false;
  for (size_t i = 0; i < t.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - t.size() + i])) != t[i]) return false;
  return true;
}

} // namespace

std::optional<UINT> EncodingCodePage(const std::string& name) {
  for (const TEncodingName& e : kEncodings)
    if (name == e.name) return e.codePage;
  return std::nullopt;
}

UINT DecideCodePage(const std::string& head, bool whole, bool ans) {
  // For *.ans files the contents are never checked.
  if (ans) return 437;
  return IsUtf8Start(head, whole) ? 65001 : 1251;
}

bool IsAnsName(const std::string& path) {
  return EndsWith(path, ".ans");
}

std::optional<std::string> Utf8ToAnsi(const std::string& text) {
  // An empty text returns at once, because the sizing call would report 0 and be read as invalid
  // UTF-8.
  if (text.empty()) return text;
  const int length = static_cast<int>(text.size());
  const int units =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length, nullptr, 0);
  // A zero or negative count means the strict conversion refused the text.
  if (units <= 0) return std::nullopt;
  std::basic_string<WCHAR> wide(static_cast<size_t>(units), WCHAR(0));
  // The text was already checked by the strict sizing call, so this fill needs no flag.
  MultiByteToWideChar(CP_UTF8, 0, text.data(), length, wide.data(), units);
  const int bytes = WideCharToMultiByte(1251, 0, wide.data(), units, nullptr, 0, nullptr, nullptr);
  std::string ansi(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(1251, 0, wide.data(), units, ansi.data(), bytes, nullptr, nullptr);
  return ansi;
}

std::string AnsiToUtf8(const std::string& text) {
  if (text.empty()) return text;
  const int length = static_cast<int>(text.size());
  // Every byte is decoded here without a validity check, so this function has no failing case.
  const int units = MultiByteToWideChar(1251, 0, text.data(), length, nullptr, 0);
  std::basic_string<WCHAR> wide(static_cast<size_t>(units), WCHAR(0));
  MultiByteToWideChar(1251, 0, text.data(), length, wide.data(), units);
  const int bytes =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), units, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), units, utf8.data(), bytes, nullptr, nullptr);
  return utf8;
}
