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
    if (length == 0) break;
    pos += length;
  }
  return pos;
}

bool CaseCounts(std::string_view text, PatternMode mode) {
  return mode == PatternMode::kPlain ? PlainHasCapital(text) : RegexHasCapital(text);
}

// Where the search goes on after a match: past it, or one character on from an empty one.
size_t AfterMatch(std::string_view line, const Match& match) {
  return match.end > match.begin ? match.end : NextCharBoundary(line, match.end);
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
  if (from > line.size()) return std::nullopt;
  matcher_->Prepare(line);
  return matcher_->FindAt(CharBoundaryFrom(line, from));
}

std::optional<Match> Pattern::FindLast(std::string_view line, size_t before) {
  matcher_->Prepare(line);
  std::optional<Match> last;
  for (size_t from = 0; from <= line.size();) {
    const std::optional<Match> match = matcher_->FindAt(from);
    if (!match || match->begin >= before) break;
    last = match;
    from = NextCharBoundary(line, match->begin);
    if (match->begin == line.size()) break;
  }
  return last;
}

std::vector<Match> Pattern::FindAll(std::string_view line) {
  matcher_->Prepare(line);
  std::vector<Match> matches;
  for (size_t from = 0; from <= line.size();) {
    const std::optional<Match> match = matcher_->FindAt(from);
    if (!match) break;
    matches.push_back(*match);
    if (match->begin == line.size()) break;
    from = AfterMatch(line, *match);
  }
  return matches;
}

} // namespace search
