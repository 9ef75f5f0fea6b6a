// Case folding from the system's own character tables, where no utf8proc is built for the
// Windows program.
#include <windows.h>

#include "search/case_fold.h"

namespace search {
namespace {

// The code point as UTF-16 units; the count of units.
int ToUnits(char32_t code, WCHAR (&units)[2]) {
  if (code < 0x10000) {
    units[0] = static_cast<WCHAR>(code);
    return 1;
  }
  units[0] = static_cast<WCHAR>(0xD800 + ((code - 0x10000) >> 10));
  units[1] = static_cast<WCHAR>(0xDC00 + ((code - 0x10000) & 0x3FF));
  return 2;
}

char32_t FromUnits(const WCHAR (&units)[2], int count) {
  if (count == 2 && units[0] >= 0xD800 && units[0] <= 0xDBFF && units[1] >= 0xDC00 &&
      units[1] <= 0xDFFF)
    return 0x10000 + ((char32_t(units[0]) - 0xD800) << 10) + (char32_t(units[1]) - 0xDC00);
  return units[0];
}

} // namespace

char32_t FoldCase(char32_t code) {
  if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return code;
  WCHAR units[2];
  const int count = ToUnits(code, units);
  CharUpperBuffW(units, count);
  CharLowerBuffW(units, count);
  return FromUnits(units, count);
}

bool IsCapital(char32_t code) {
  if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
  WCHAR units[2];
  const int count = ToUnits(code, units);
  WORD types[2] = {};
  if (!GetStringTypeW(CT_CTYPE1, units, count, types)) return false;
  return (types[0] & C1_UPPER) != 0;
}

} // namespace search
