// UTF-16, the wide text of the W calls, to and from code points.
#pragma once

#include <string>
#include <string_view>

namespace win32 {

// The code point at text[i], moving i past it; an unpaired surrogate reads as U+FFFD.
char32_t NextUtf16(std::u16string_view text, size_t& i);
void AppendUtf16(std::u16string& out, char32_t cp);

std::u32string Utf16ToU32(std::u16string_view text);

} // namespace win32
