/*
 * Decodes and encodes single UTF-8 code points and finds character boundaries, for smart_case.cpp
 * to step through patterns with. DecodeUtf8 is the only validator. IsValidUtf8, CharBoundaryFrom
 * and NextCharBoundary all go by the length it returns, where zero means the byte there stands
 * alone as a character.
 */
#include "search/utf8_text.h"

#include <algorithm>

namespace search {
namespace {

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

} // namespace

// pos must lie inside the text, because the lead byte is read unchecked.
Utf8Char DecodeUtf8(std::string_view text, size_t pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  if (lead < 0x80) return {lead, 1};
  size_t length = 0;
  char32_t code = 0;
  char32_t least = 0;
  // 0xC0 and 0xC1 are left out because they could only start an overlong form of an ASCII
  // character, and leads from 0xF5 up are left out because they would pass U+10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code = lead & 0x1F, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code = lead & 0x0F, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code = lead & 0x07, least = 0x10000;
  } else {
    return {};
  }
  // A sequence cut short by the end of the text is invalid, so the caller takes the lead byte
  // alone.
  if (text.size() - pos < length) return {};
  for (size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[pos + i]);
    if (!IsContinuation(byte)) return {};
    // Each continuation adds six bits. For example, C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
    code = (code << 6) | (byte & 0x3F);
  }
  // Rejects overlong forms (E0 80 80 gives 0, below 0x800), values past U+10FFFF, and UTF-16
  // surrogates.
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
  return {code, length};
}

size_t EncodeUtf8(char32_t code, char* out) {
  if (code < 0x80) {
    out[0] = static_cast<char>(code);
    return 1;
  }
  if (code < 0x800) {
    out[0] = static_cast<char>(0xC0 | (code >> 6));
    out[1] = static_cast<char>(0x80 | (code & 0x3F));
    return 2;
  }
  if (code < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (code >> 12));
    out[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (code & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (code >> 18));
  out[1] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (code & 0x3F));
  return 4;
}

void AppendUtf8(std::string& out, char32_t code) {
  char bytes[4];
  out.append(bytes, EncodeUtf8(code, bytes));
}

bool IsValidUtf8(std::string_view text) {
  for (size_t pos = 0; pos < text.size();) {
    const size_t length = DecodeUtf8(text, pos).length;
    if (length == 0) return false;
    pos += length;
  }
  return true;
}

size_t CharBoundaryFrom(std::string_view text, size_t pos) {
  if (pos >= text.size()) return text.size();
  // Looks back for the lead byte. In a three-byte character at 5..7, pos 6 finds the lead at 5,
  // its length 3 is more than 1, and the result is 8.
  for (size_t back = 1; back <= 3 && back <= pos; ++back) {
    if (!IsContinuation(static_cast<unsigned char>(text[pos - back]))) {
      const size_t length = DecodeUtf8(text, pos - back).length;
      return length > back ? pos - back + length : pos;
    }
  }
  // Three continuation bytes with no lead before them: pos is taken as a boundary.
  return pos;
}

size_t NextCharBoundary(std::string_view text, size_t pos) {
  // Past the end it still advances, so a loop on pos < size always ends.
  if (pos >= text.size()) return pos + 1;
  return pos + std::max<size_t>(1, DecodeUtf8(text, pos).length);
}

} // namespace search
