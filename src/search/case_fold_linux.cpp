// Case folding from utf8proc's Unicode tables: the same whatever the locale.
#include <utf8proc.h>

#include "search/case_fold.h"

namespace search {

char32_t FoldCase(char32_t code) {
  if (code > 0x10FFFF) return code;
  const auto c = static_cast<utf8proc_int32_t>(code);
  return static_cast<char32_t>(utf8proc_tolower(utf8proc_toupper(c)));
}

bool IsCapital(char32_t code) {
  if (code > 0x10FFFF) return false;
  const utf8proc_category_t category = utf8proc_category(static_cast<utf8proc_int32_t>(code));
  return category == UTF8PROC_CATEGORY_LU || category == UTF8PROC_CATEGORY_LT;
}

} // namespace search
