// A search pattern: plain text or a regular expression, compiled once from UTF-8 text and
// then matched against lines of UTF-8 text, its matches given as byte ranges of the line.
//
// Smart case: the pattern ignores case (by Unicode case folding, so Latin, Cyrillic and
// Greek alike) unless it holds a capital letter. A regular expression is PCRE2's, in UTF-8
// mode with Unicode properties; where the build has none (RegexAvailable), compiling one
// throws PatternError.
//
// A line need not be valid UTF-8: a byte that starts no valid sequence matches nothing a
// valid pattern holds, and is never split from its line. An empty match is found once at
// each position, so looping over matches always ends.
//
// A pattern keeps scratch space of its own: it is used by one thread at a time.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "search/match.h"
#include "search/search_errors.h"

namespace search {

enum class PatternMode { kPlain, kRegex };

class Matcher;

class Pattern {
public:
  // Throws PatternError when the text is not valid UTF-8 or the expression does not compile.
  Pattern(std::string_view text, PatternMode mode);
  ~Pattern();
  Pattern(Pattern&&) noexcept;
  Pattern& operator=(Pattern&&) noexcept;

  PatternMode Mode() const { return mode_; }
  bool CaseSensitive() const { return case_sensitive_; }

  // The first match that begins at or after byte `from` (moved on to a character boundary).
  // The three calls throw MatchError when a regular expression cannot finish on the line.
  std::optional<Match> FindFirst(std::string_view line, size_t from = 0);
  // The last match that begins before byte `before`. Matches may overlap: every position a
  // match begins at counts, as FindFirst from one byte after a match finds the next.
  std::optional<Match> FindLast(std::string_view line, size_t before = std::string_view::npos);
  // Every match from the start of the line on, none overlapping the one before it.
  std::vector<Match> FindAll(std::string_view line);

private:
  PatternMode mode_;
  bool case_sensitive_;
  std::unique_ptr<Matcher> matcher_;
};

// Whether this build has regular expressions (the Windows program has none).
bool RegexAvailable();

} // namespace search
