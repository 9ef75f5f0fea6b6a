// The Windows program is built without PCRE2: a regular expression is refused with a reason
// the find field can show, and plain patterns work as everywhere.
#include "search/matcher.h"
#include "search/pattern.h"
#include "search/search_errors.h"

namespace search {

std::unique_ptr<Matcher> MakeRegexMatcher(std::string_view text, bool case_sensitive) {
  throw PatternError("regular expressions are not available in this build", 0);
}

bool RegexAvailable() {
  return false;
}

} // namespace search
