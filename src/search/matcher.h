// What a pattern matches with: a plain substring searcher or a regular expression. A matcher
// is given a line, then asked for matches in it from a byte on.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "search/match.h"

namespace search {

class Matcher {
public:
  virtual ~Matcher() = default;
  // The line the next calls of FindAt look in; it must stay alive until then.
  virtual void Prepare(std::string_view line) = 0;
  // The first match that begins at or after `from`, a character boundary of the line.
  virtual std::optional<Match> FindAt(size_t from) = 0;
};

std::unique_ptr<Matcher> MakePlainMatcher(std::string_view text, bool case_sensitive);
// Throws PatternError when the expression does not compile, or where this build has no
// regular expressions.
std::unique_ptr<Matcher> MakeRegexMatcher(std::string_view text, bool case_sensitive);

} // namespace search
