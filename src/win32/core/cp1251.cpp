/*
 * Converts between Windows-1251 bytes, Unicode code points and UTF-8. Bytes below 0x80 map to
 * themselves, 0xC0..0xFF map by arithmetic onto a contiguous block, and 0x80..0xBF go through
 * kHigh by index. The reverse direction uses the same arithmetic and a sorted copy of kHigh built
 * on first use. NextUtf8 and AppendUtf8 handle the UTF-8 side, and the string functions at the end
 * compose these one character at a time.
 */
#include "win32/core/cp1251.h"

#include <algorithm>
#include <array>
#include <utility>

namespace win32 {
namespace {

// Upper half of the code page; 0xC0..0xFF are the contiguous А..я (U+0410..U+044F).
constexpr std::array<char16_t, 64> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // B8
};

// Code point -> byte for 0x80..0xBF, sorted by code point for lookup.
const std::array<std::pair<char16_t, unsigned char>, 64>& Reverse() {
  // Built once, on the first call, and sorted by code point so that lookups can binary-search it.
  static const auto table = [] {
    std::array<std::pair<char16_t, unsigned char>, 64> t{};
    for (size_t i = 0; i < kHigh.size(); ++i)
      t[i] = {kHigh[i], static_cast<unsigned char>(0x80 + i)};
    std::sort(t.begin(), t.end());
    return t;
  }();
  return table;
}

} // namespace

char32_t Cp1251ToUnicode(unsigned char byte) {
  if (byte < 0x80) return byte;
  // For example, 0xC5 gives 0x0410 + 5 = U+0415.
  if (byte >= 0xC0) return char32_t(0x0410 + (byte - 0xC0));
  // Only bytes 0x80..0xBF reach this line, and they index kHigh at byte - 0x80.
  return kHigh[byte - 0x80];
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    // Two bytes carry 11 bits. U+0416 gives 0xC0 | 0x10 = 0xD0, then 0x80 | 0x16 = 0x96.
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

char32_t NextUtf8(std::string_view s, size_t& i, bool* malformed) {
  auto bad = [&] {
    if (malformed) *malformed = true;
    return char32_t(0xFFFD);
  };
  const unsigned char lead = static_cast<unsigned char>(s[i]);
  int extra = 0;
  char32_t cp = 0;
  if (lead < 0x80) {
    ++i;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
  } else {
    // An invalid lead byte is consumed alone, so decoding resumes at the next byte.
    ++i;
    return bad();
  }
  if (i + size_t(extra) >= s.size()) { // truncated at the end
    ++i;
    return bad();
  }
  for (int k = 1; k <= extra; ++k) {
    const unsigned char c = static_cast<unsigned char>(s[i + size_t(k)]);
    if ((c & 0xC0) != 0x80) {
      // Only the lead is consumed, so the byte that broke the sequence is decoded again as a lead
      // of its own.
      ++i;
      return bad();
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  i += size_t(extra) + 1;
  // The whole sequence is consumed before this check. For example, C0 80 decodes to 0, which is
  // below the two-byte minimum of 0x80, so it gives U+FFFD and advances i by 2.
  if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return bad();
  return cp;
}

unsigned char UnicodeToCp1251(char32_t cp) {
  if (cp < 0x80) return static_cast<unsigned char>(cp);
  if (cp >= 0x0410 && cp <= 0x044F) return static_cast<unsigned char>(0xC0 + (cp - 0x0410));
  // Above the 16-bit range, the char16_t cast below would truncate, so such code points stop here.
  if (cp > 0xFFFF) return '?';
  const auto& rev = Reverse();
  // The probe pairs the code point with byte 0, the smallest possible, so lower_bound lands on
  // that code point's entry if there is one.
  auto it = std::lower_bound(rev.begin(), rev.end(),
                             std::make_pair(char16_t(cp), static_cast<unsigned char>(0)));
  if (it != rev.end() && it->first == cp) return it->second;
  return '?';
}

std::u32string Cp1251ToU32(std::string_view bytes) {
  std::u32string out;
  out.reserve(bytes.size());
  for (char c : bytes)
    out += Cp1251ToUnicode(static_cast<unsigned char>(c));
  return out;
}

std::string U32ToCp1251(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t cp : text)
    out += char(UnicodeToCp1251(cp));
  return out;
}

std::string Cp1251ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char c : bytes)
    AppendUtf8(out, Cp1251ToUnicode(static_cast<unsigned char>(c)));
  return out;
}

std::string Utf8ToCp1251(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();)
    out += char(UnicodeToCp1251(NextUtf8(utf8, i)));
  return out;
}

} // namespace win32
