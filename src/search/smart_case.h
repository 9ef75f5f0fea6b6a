// Smart case: a pattern is matched without regard to case unless it holds a capital letter.
#pragma once

#include <string_view>

namespace search {

// A capital letter anywhere in a plain pattern (valid UTF-8).
bool PlainHasCapital(std::string_view text);
// A capital letter that the expression matches as a letter: the letters of escapes (\W,
// \p{Lu}, \x{41}), of group names and of verbs such as (*UCP) do not count.
bool RegexHasCapital(std::string_view text);

} // namespace search
