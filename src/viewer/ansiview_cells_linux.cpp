// Character cells from utf8proc's Unicode tables: the same whatever the locale.
#include <utf8proc.h>

#include "viewer/ansiview_chars.h"

int AnsiCharCells(char32_t Code) {
  if (Code < 0x300 || Code > 0x10FFFF) return 1; // Latin and the controls
  const auto c = static_cast<utf8proc_int32_t>(Code);
  const utf8proc_category_t category = utf8proc_category(c);
  if (category == UTF8PROC_CATEGORY_MN || category == UTF8PROC_CATEGORY_ME) return 0;
  return utf8proc_charwidth(c) == 2 ? 2 : 1;
}
