#include "win32/core/char_cells.h"

#include <utf8proc.h>

namespace win32 {

int CharCells(char32_t cp) {
  if (cp < 0x300) return 1; // Latin and the controls: no mark, nothing wide
  if (cp > 0x10FFFF) return 1;
  const utf8proc_int32_t c = utf8proc_int32_t(cp);
  const utf8proc_category_t cat = utf8proc_category(c);
  if (cat == UTF8PROC_CATEGORY_MN || cat == UTF8PROC_CATEGORY_ME) return 0;
  return utf8proc_charwidth(c) == 2 ? 2 : 1;
}

} // namespace win32
