// Character cells from the system's own character types, where no utf8proc is built for
// the Windows program: non-spacing marks take none, full-width characters, ideographs and
// kana two.
#include "viewer/ansiview_chars.h"

int AnsiCharCells(char32_t Code) {
  if (Code < 0x300 || Code > 0x10FFFF) return 1; // Latin and the controls
  WCHAR units[2];
  int count = 1;
  if (Code < 0x10000) {
    units[0] = static_cast<WCHAR>(Code);
  } else {
    units[0] = static_cast<WCHAR>(0xD800 + ((Code - 0x10000) >> 10));
    units[1] = static_cast<WCHAR>(0xDC00 + ((Code - 0x10000) & 0x3FF));
    count = 2;
  }
  WORD types[2] = {};
  if (!GetStringTypeW(CT_CTYPE3, units, count, types)) return 1;
  if (types[0] & C3_NONSPACING) return 0;
  if (types[0] & (C3_FULLWIDTH | C3_IDEOGRAPH | C3_HIRAGANA | C3_KATAKANA)) return 2;
  return 1;
}
