/*
 * Builds a matcher from pattern text and walks its matches in a line. The constructor rejects
 * invalid UTF-8, chooses case sensitivity by smart case, then makes a plain or regex matcher with
 * it. FindFirst prepares the matcher and asks it once, while FindLast and FindAll go through
 * EachMatch, which moves past each match in turn.
 */
#include "search/pattern.h"

#include "search/matcher.h"
#include "search/smart_case.h"
#include "search/utf8_text.h"

namespace search {
namespace {

// The byte where the first invalid sequence starts.
size_t InvalidUtf8At(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t length = DecodeUtf8(text, pos).length;
    // A length of zero marks an invalid sequence; an all-valid text ends at its size, which the
    // constructor reads as no error.
    if (length == 0) break;
    pos += length;
  }
  return pos;
}

bool CaseCounts(std::string_view text, PatternMode mode) {
  return mode == PatternMode::kPlain ? PlainHasCapital(text) : RegexHasCapital(text);
}

} // namespace

Pattern::Pattern(std::string_view text, PatternMode mode) : mode_(mode) {
  if (const size_t bad = InvalidUtf8At(text); bad < text.size())
    throw PatternError("the pattern is not valid UTF-8", bad);
  case_sensitive_ = CaseCounts(text, mode);
  matcher_ = mode == PatternMode::kPlain ? MakePlainMatcher(text, case_sensitive_)
                                         : MakeRegexMatcher(text, case_sensitive_);
}

Pattern::~Pattern() = default;
Pattern::Pattern(Pattern&&) noexcept = default;
Pattern& Pattern::operator=(Pattern&&) noexcept = default;

std::optional<Match> Pattern::FindFirst(std::string_view line, size_t from) {
  // A start past the end finds nothing rather than being clamped.
  if (from > line.size()) return std::nullopt;
  matcher_->Prepare(line);
  return matcher_->FindAt(CharBoundaryFrom(line, from));
}

std::optional<Match> Pattern::FindLast(std::string_view line, size_t before) {
  std::optional<Match> last;
  EachMatch(line, [&](const Match& match) {
    // Returning false stops the walk at the first match that begins at or after `before`.
    if (match.begin >= before) return false;
    last = match;
    return true;
  });
  return last;
}

std::vector<Match> Pattern::FindAll(std::string_view line) {
  std::vector<Match> matches;
  EachMatch(line, [&](const Match& match) {
    matches.push_back(match);
    return true;
  });
  return matches;
}

// The matches from the start of the line, each after the one before, while `take` wants more.
void Pattern::EachMatch(std::string_view line, const std::function<bool(const Match&)>& take) {
  matcher_->Prepare(line);
  for (size_t from = 0; from <= line.size();) {
    const std::optional<Match> match = matcher_->FindAt(from);
    // A match at the line's end is the last one. For "a*" on "ab": [0,1), then [1,1), then [2,2),
    // which stops the loop.
    if (!match || !take(*match) || match->begin == line.size()) break;
    // Past the match, or one character on from an empty one.
    from = match->end > match->begin ? match->end : NextCharBoundary(line, match->end);
  }
}

} // namespace search
