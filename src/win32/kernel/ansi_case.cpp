/*
 * Lowercases single bytes of an 8-bit character set, derives uppercase by inverting that fold, and
 * compares strings byte by byte after folding both sides. The uppercase table is built from
 * FoldAnsiCase, so the two mappings stay consistent.
 */
#include "win32/kernel/ansi_case.h"

#include <array>

namespace win32 {

unsigned char FoldAnsiCase(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  // Adding 32 maps 0xC0..0xDF onto 0xE0..0xFF.
  if (c >= 0xC0 && c <= 0xDF) return c + 32; // А..Я
  switch (c) {
  case 0xA8:
    return 0xB8; // Ё
  case 0xAA:
    return 0xBA; // Є
  case 0xAF:
    return 0xBF; // Ї
  case 0xB2:
    return 0xB3; // І
  case 0xA1:
    return 0xA2; // Ў
  case 0x80:
    return 0x90; // Ђ
  case 0x81:
    return 0x83; // Ѓ
  case 0x8A:
    return 0x9A; // Љ
  case 0x8C:
    return 0x9C; // Њ
  case 0x8D:
    return 0x9D; // Ќ
  case 0x8E:
    return 0x9E; // Ћ
  case 0x8F:
    return 0x9F; // Џ
  case 0xA3:
    return 0xBC; // Ј
  case 0xA5:
    return 0xB4; // Ґ
  case 0xBD:
    return 0xBE; // Ѕ
  default:
    return c;
  }
}

unsigned char UpperAnsiCase(unsigned char c) {
  // Built once on first call; C++11 makes this static initialization thread-safe.
  static const auto table = [] {
    std::array<unsigned char, 256> t{};
    for (int i = 0; i < 256; ++i)
      t[i] = static_cast<unsigned char>(i);
    // Inverts the fold, e.g. 0xC0 folds to 0xE0, so t[0xE0] becomes 0xC0; bytes never produced by
    // folding keep their identity value.
    for (int i = 0; i < 256; ++i)
      if (unsigned char lower = FoldAnsiCase(static_cast<unsigned char>(i)); lower != i)
        t[lower] = static_cast<unsigned char>(i);
    return t;
  }();
  return table[c];
}

bool EqualsIgnoringAnsiCase(std::string_view a, std::string_view b) {
  // Different lengths fail without folding; two empty views compare equal.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldAnsiCase(static_cast<unsigned char>(a[i])) !=
        FoldAnsiCase(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

} // namespace win32
