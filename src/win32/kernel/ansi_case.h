// Letter case and case-insensitive comparison of code page 1251 text (Latin and Cyrillic letters).
#pragma once

#include <string_view>

namespace win32 {

// The lower-case letter of an upper-case one; any other byte as it is.
unsigned char FoldAnsiCase(unsigned char c);
// The upper-case letter of a lower-case one; any other byte as it is.
unsigned char UpperAnsiCase(unsigned char c);
bool EqualsIgnoringAnsiCase(std::string_view a, std::string_view b);

} // namespace win32
