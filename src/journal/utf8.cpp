/*
 * Checks that bytes form well-formed UTF-8, and counts code points by skipping continuation bytes.
 */
#include "journal/utf8.h"

namespace journal {

bool IsUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    int follow;
    unsigned min;
    unsigned code;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      follow = 1, min = 0x80, code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      follow = 2, min = 0x800, code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      follow = 3, min = 0x10000, code = lead & 0x07;
    } else {
      return false;
    }
    // The lead and its follow bytes must all lie inside the text; a sequence cut off by the end
    // fails.
    if (i + follow >= text.size()) return false;
    for (int k = 1; k <= follow; ++k) {
      const unsigned char next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = code << 6 | (next & 0x3F);
    }
    // Rejects overlong forms, values past U+10FFFF and surrogates: C0 80 decodes to 0, below the
    // two-byte minimum 0x80.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += follow + 1;
  }
  return true;
}

size_t Utf8Length(std::string_view text) {
  size_t count = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

} // namespace journal
