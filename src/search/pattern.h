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

#include <functional>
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

  // Every match from the start of the line on, each beginning where the one before ends (or
  // one character on, after an empty one).
  std::vector<Match> FindAll(std::string_view line);
  // The first match that begins at or after byte `from` (moved on to a character boundary):
  // from the end of one of FindAll's matches, the next of them.
  std::optional<Match> FindFirst(std::string_view line, size_t from = 0);
  // The last of FindAll's matches that begins before byte `before`.
  std::optional<Match> FindLast(std::string_view line, size_t before = std::string_view::npos);
  // The three calls throw MatchError when a regular expression cannot finish on the line.

private:
  void EachMatch(std::string_view line, const std::function<bool(const Match&)>& take);

  PatternMode mode_;
  bool case_sensitive_;
  std::unique_ptr<Matcher> matcher_;
};

// Whether this build has regular expressions (the Windows program has none).
bool RegexAvailable();

} // namespace search
