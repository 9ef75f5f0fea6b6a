// Case-insensitive comparison of code page 1251 text (Latin and Cyrillic letters).
#pragma once

#include <string_view>

namespace win32 {

unsigned char FoldAnsiCase(unsigned char c);
bool EqualsIgnoringAnsiCase(std::string_view a, std::string_view b);

} // namespace win32
