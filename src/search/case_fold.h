// Case folding of one code point, from the platform's Unicode tables: the same function folds
// the pattern and the lines, so "Привет", "ПРИВЕТ" and "привет" fold alike.
#pragma once

namespace search {

// The code point's simple (one to one) case folding: its lower case after its upper case,
// so that the final sigma, the long s and the Kelvin sign meet their letters.
char32_t FoldCase(char32_t code);
// An upper-case or title-case letter: one in a pattern makes the search case-sensitive.
bool IsCapital(char32_t code);

} // namespace search
