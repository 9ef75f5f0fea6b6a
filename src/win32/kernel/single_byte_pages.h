// The single-byte code pages other than the ANSI one, read once from the C library's iconv:
// each byte's character and, the other way, each character's byte. A byte the code page
// leaves undefined stands for the control character of the same value, so every byte
// survives a trip to UTF-16 and back.
#pragma once

#include <windef.h>

#include <array>
#include <unordered_map>

namespace win32 {

struct SingleBytePage {
  std::array<char16_t, 256> to_unicode{};
  std::array<bool, 256> defined{}; // false where the code page says nothing of the byte
  std::unordered_map<char16_t, unsigned char> to_byte;
  bool oem = false; // has glyphs for the control bytes (MB_USEGLYPHCHARS)
};

// The page for a code page number (1252, 437, 866, 20866, 28591, CP_OEMCP...), or nullptr
// when it is not a single-byte page this system knows.
const SingleBytePage* SingleBytePageFor(UINT code_page);

// The glyph an OEM code page shows for a control byte (below 0x20, or 0x7F); the byte
// itself for any other.
char16_t OemGlyph(unsigned char byte);

} // namespace win32
