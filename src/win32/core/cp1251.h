// Windows-1251, the byte encoding of all text in this program, and its mapping to
// Unicode. The one byte the code page leaves undefined, 0x98, maps to U+0098 (a C1
// control), so that every byte survives a trip to UTF-8 and back.
#pragma once

#include <string>
#include <string_view>

namespace win32 {

char32_t Cp1251ToUnicode(unsigned char byte);
// The byte for a code point, or '?' when the code page has none.
unsigned char UnicodeToCp1251(char32_t cp);

std::u32string Cp1251ToU32(std::string_view bytes);
std::string U32ToCp1251(std::u32string_view text);

// Decodes the UTF-8 sequence at s[i] and moves i past it. A malformed sequence (a stray or
// truncated byte, an overlong form, a surrogate, beyond U+10FFFF) gives U+FFFD and sets
// *malformed when asked.
char32_t NextUtf8(std::string_view s, size_t& i, bool* malformed = nullptr);
void AppendUtf8(std::string& out, char32_t cp);

std::string Cp1251ToUtf8(std::string_view bytes);
// Malformed UTF-8 sequences and unmappable characters become '?'.
std::string Utf8ToCp1251(std::string_view utf8);

} // namespace win32
