#include "viewer/ansiview_chars.h"

#include <algorithm>
#include <array>
#include <map>

namespace {

// The length of the UTF-8 sequence at s[i] and its code point, or 0 when no valid sequence
// starts there (a stray or truncated byte, an overlong form, a surrogate, beyond U+10FFFF).
size_t Utf8Sequence(std::string_view s, size_t i, char32_t& Code) {
  const auto lead = static_cast<unsigned char>(s[i]);
  if (lead < 0x80) {
    Code = lead;
    return 1;
  }
  size_t extra = 0;
  if (lead >= 0xC2 && lead <= 0xDF)
    extra = 1;
  else if (lead >= 0xE0 && lead <= 0xEF)
    extra = 2;
  else if (lead >= 0xF0 && lead <= 0xF4)
    extra = 3;
  if (extra == 0 || i + extra >= s.size()) return 0;
  char32_t cp = lead & (0x3F >> extra);
  for (size_t k = 1; k <= extra; ++k) {
    const auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (c & 0x3F);
  }
  static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  Code = cp;
  return extra + 1;
}

// The code points of the 256 bytes of a single-byte code page, each read as a line of its own,
// made once per page (and per thread: a search may read lines away from the window's).
const std::array<char32_t, 256>& ByteCodes(UINT CodePage) {
  thread_local std::map<UINT, std::array<char32_t, 256>> tables;
  auto found = tables.find(CodePage);
  if (found != tables.end()) return found->second;
  std::array<char32_t, 256>& table = tables[CodePage];
  for (int b = 0; b < 256; ++b)
    table[size_t(b)] = AnsiWide(std::string(1, static_cast<char>(b)), CodePage)[0];
  return table;
}

} // namespace

TAnsiCharReader::TAnsiCharReader(UINT CodePage) {
  if (CodePage != kUtf8CodePage) FByteCodes = ByteCodes(CodePage).data();
}

size_t TAnsiCharReader::Next(std::string_view Text, size_t At, char32_t& Code) const {
  if (FByteCodes) {
    Code = FByteCodes[static_cast<unsigned char>(Text[At])];
    return 1;
  }
  const size_t n = Utf8Sequence(Text, At, Code);
  if (n == 0) Code = 0xFFFD;
  return n ? n : 1;
}

std::vector<TAnsiChar> AnsiChars(std::string_view Line, UINT CodePage) {
  std::vector<TAnsiChar> chars;
  if (CodePage != kUtf8CodePage) {
    const std::basic_string<WCHAR> wide = AnsiWide(Line, CodePage);
    for (size_t i = 0; i < Line.size(); ++i)
      chars.push_back({i, char32_t(wide[i])});
    return chars;
  }
  for (size_t i = 0; i < Line.size();) {
    char32_t code = 0xFFFD;
    const size_t n = Utf8Sequence(Line, i, code);
    chars.push_back({i, n ? code : char32_t(0xFFFD)});
    i += n ? n : 1;
  }
  return chars;
}

int AnsiCharCount(std::string_view Line, UINT CodePage) {
  if (CodePage != kUtf8CodePage) return static_cast<int>(Line.size());
  int count = 0;
  for (size_t i = 0; i < Line.size(); ++count) {
    char32_t code = 0;
    const size_t n = Utf8Sequence(Line, i, code);
    i += n ? n : 1;
  }
  return count;
}

size_t AnsiCharByte(std::string_view Line, UINT CodePage, int Index) {
  if (Index <= 0) return 0;
  if (CodePage != kUtf8CodePage) return std::min(Line.size(), static_cast<size_t>(Index));
  size_t i = 0;
  for (int k = 0; k < Index && i < Line.size(); ++k) {
    char32_t code = 0;
    const size_t n = Utf8Sequence(Line, i, code);
    i += n ? n : 1;
  }
  return i;
}

std::basic_string<WCHAR> AnsiWide(std::string_view Line, UINT CodePage) {
  std::basic_string<WCHAR> wide;
  if (Line.empty()) return wide;
  if (CodePage == kUtf8CodePage) {
    for (const TAnsiChar& c : AnsiChars(Line, CodePage)) {
      if (c.Code < 0x10000) {
        wide += static_cast<WCHAR>(c.Code);
      } else {
        wide += static_cast<WCHAR>(0xD800 + ((c.Code - 0x10000) >> 10));
        wide += static_cast<WCHAR>(0xDC00 + ((c.Code - 0x10000) & 0x3FF));
      }
    }
    return wide;
  }
  const int length = static_cast<int>(Line.size());
  const DWORD flags = CodePage == 437 ? MB_USEGLYPHCHARS : 0;
  wide.resize(Line.size());
  if (MultiByteToWideChar(CodePage, flags, Line.data(), length, &wide[0], length) != length)
    return AnsiWide(Line, kAnsiViewCodePage); // a code page the system lacks reads as 1251
  // The bytes that steer the text keep their roles.
  for (size_t i = 0; i < Line.size(); ++i)
    if (Line[i] == '\t' || Line[i] == '\r' || Line[i] == '\n' || Line[i] == 27)
      wide[i] = static_cast<WCHAR>(Line[i]);
  return wide;
}

int AnsiCellsBefore(std::string_view Line, UINT CodePage, int Index) {
  if (CodePage != kUtf8CodePage) return std::clamp(Index, 0, static_cast<int>(Line.size()));
  int cells = 0, k = 0;
  for (const TAnsiChar& c : AnsiChars(Line, CodePage)) {
    if (k++ >= Index) break;
    cells += AnsiCharCells(c.Code);
  }
  return cells;
}
