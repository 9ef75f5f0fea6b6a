/*
 * Converts between UTF-16 code units and Unicode code points. NextUtf16 decodes one code point and
 * advances the index, Utf16ToU32 repeats it over a whole string, and AppendUtf16 writes one code
 * point as one or two units.
 */
#include "win32/core/utf16.h"

namespace win32 {

char32_t NextUtf16(std::u16string_view text, size_t& i) {
  const char16_t unit = text[i++];
  if (unit < 0xD800 || unit > 0xDFFF) return unit;
  if (unit <= 0xDBFF && i < text.size() && text[i] >= 0xDC00 && text[i] <= 0xDFFF)
    return 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (text[i++] - 0xDC00);
  return 0xFFFD;
}

void AppendUtf16(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out += static_cast<char16_t>(cp);
    return;
  }
  cp -= 0x10000;
  out += static_cast<char16_t>(0xD800 + (cp >> 10));
  out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
}

std::u32string Utf16ToU32(std::u16string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();)
    out += NextUtf16(text, i);
  return out;
}

} // namespace win32
