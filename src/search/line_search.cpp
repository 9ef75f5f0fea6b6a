#include "search/line_search.h"

#include <algorithm>

namespace search {
namespace {

using Clock = std::chrono::steady_clock;

// A step looks at the clock after its first line, then after so many lines or bytes.
constexpr std::int64_t kLinesPerClockCheck = 16;
constexpr size_t kBytesPerClockCheck = 256 * 1024;

} // namespace

LineSearch::LineSearch(Pattern& pattern, LineSource lines, SearchPosition from,
                       SearchDirection direction)
    : pattern_(pattern), lines_(std::move(lines)), from_(from.line < 0 ? SearchPosition{} : from),
      direction_(direction), line_(from_.line) {}

SearchStatus LineSearch::Step(StepBudget budget) {
  if (status_ != SearchStatus::kNotYet) return status_;
  const Clock::time_point deadline = Clock::now() + budget.time;
  try {
    // Asked before the count: a source complete by then has all its lines in that count.
    const bool complete = !lines_.complete || lines_.complete();
    const std::int64_t count = lines_.count();
    std::int64_t lines_unclocked = kLinesPerClockCheck - 1; // the first line is clocked
    size_t bytes_unclocked = 0;
    for (std::int64_t done = 0; status_ == SearchStatus::kNotYet;) {
      if (done > 0 && done >= budget.lines) break;
      if (lines_unclocked >= kLinesPerClockCheck || bytes_unclocked >= kBytesPerClockCheck) {
        if (Clock::now() >= deadline) break;
        lines_unclocked = 0, bytes_unclocked = 0;
      }
      if (AtEndOfIncomplete(count, complete)) break;
      if (!Advance(count)) {
        status_ = SearchStatus::kMissed;
        break;
      }
      if (const std::int64_t passed = PassOver(count); passed > 0) {
        // Lines passed over at once may be many: the clock is looked at after them.
        done += passed;
        lines_unclocked = kLinesPerClockCheck;
        continue;
      }
      bytes_unclocked += LookAtLine();
      ++lines_unclocked;
      ++done;
    }
  } catch (const MatchError& error) {
    status_ = SearchStatus::kFailed;
    error_ = "line " + std::to_string(line_ + 1) + ": " + error.what();
  } catch (const std::exception& error) {
    status_ = SearchStatus::kFailed;
    error_ = error.what();
  }
  return status_;
}

void LineSearch::Cancel() {
  if (status_ == SearchStatus::kNotYet) status_ = SearchStatus::kCancelled;
}

// True when the search has passed the lines known so far and more may come.
bool LineSearch::AtEndOfIncomplete(std::int64_t count, bool complete) const {
  if (complete || wrapped_) return false;
  return direction_ == SearchDirection::kForward ? line_ >= count : line_ < 0;
}

// Puts line_ on the next line to look at, wrapping once; false when none is left.
bool LineSearch::Advance(std::int64_t count) {
  if (direction_ == SearchDirection::kForward) {
    if (!wrapped_ && line_ >= count) wrapped_ = true, line_ = 0;
    if (!wrapped_) return true;
    // Back on the first line, only the part before the start is left; none when it starts at 0.
    return line_ < count && (line_ < from_.line || (line_ == from_.line && from_.byte > 0));
  }
  if (line_ >= count) {
    // Fewer lines than the search started from: it goes on from the end of the last.
    if (!wrapped_) from_ = {count, 0};
    line_ = count - 1;
  }
  if (!wrapped_ && line_ < 0) wrapped_ = true, line_ = count - 1;
  return !wrapped_ || (line_ >= 0 && line_ >= from_.line);
}

// Looks for the match in the current line and moves on if there is none; the line's length.
size_t LineSearch::LookAtLine() {
  const std::string_view text = lines_.text(line_, scratch_);
  if (const std::optional<Match> match = FindInLine(text)) {
    hit_ = {line_, *match};
    status_ = wrapped_ ? SearchStatus::kFoundAfterWrap : SearchStatus::kFound;
  } else {
    line_ += direction_ == SearchDirection::kForward ? 1 : -1;
  }
  return text.size();
}

// Moves over the lines ahead that the source rules out, no further than the last line the
// search is to look at (the start line, after the wrap); how many it passed.
std::int64_t LineSearch::PassOver(std::int64_t count) {
  if (!lines_.pass_over) return 0;
  const bool forward = direction_ == SearchDirection::kForward;
  std::int64_t to = forward ? count : -1;
  if (wrapped_) to = forward ? std::min(count, from_.line + 1) : from_.line - 1;
  const std::int64_t next = lines_.pass_over(line_, to);
  const std::int64_t passed = forward ? next - line_ : line_ - next;
  if (passed > 0) line_ = next;
  return std::max<std::int64_t>(passed, 0);
}

// The match in the current line, of those the search still looks for: on the start line,
// only those on the near side of the start, and after the wrap only those on the far side.
std::optional<Match> LineSearch::FindInLine(std::string_view text) {
  const bool start_line = line_ == from_.line;
  if (direction_ == SearchDirection::kForward) {
    if (start_line && !wrapped_) return pattern_.FindFirst(text, from_.byte);
    std::optional<Match> match = pattern_.FindFirst(text);
    if (start_line && match && match->begin >= from_.byte) return std::nullopt;
    return match;
  }
  if (start_line && !wrapped_) return pattern_.FindLast(text, from_.byte);
  std::optional<Match> match = pattern_.FindLast(text);
  if (start_line && match && match->begin < from_.byte) return std::nullopt;
  return match;
}

SearchPosition NextFrom(const SearchHit& hit) {
  const Match& match = hit.match;
  return {hit.line, match.end > match.begin ? match.end : match.end + 1};
}

SearchPosition PreviousFrom(const SearchHit& hit) {
  return {hit.line, hit.match.begin};
}

} // namespace search
