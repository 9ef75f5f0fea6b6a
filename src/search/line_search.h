// A search over numbered lines, forward or backward from a position, going on past the last
// line from the first (and past the first from the last): a wrap. It runs in steps, each
// bounded by a number of lines and a time, on the caller's thread: a program calls Step from
// its message loop (a timer, or a message it posts to itself) until the search ends, and the
// window answers input between the steps. Cancel stops it between two steps.
//
// Steps rather than a worker thread: the lines come from the viewer's line source on the
// window's thread (text that streams in, a line index that grows), which then needs no lock,
// and a test drives the search line by line without a clock.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "search/pattern.h"

namespace search {

// The lines searched. `count` is asked at every step, so lines may be added while a search
// runs. `text` gives line N (0-based, below the count) as UTF-8: a view of the source's own
// storage, or of `scratch` filled for the call; it need stay valid only until the next call.
// `complete`, when given, says whether the count is final: until it is, a search that reaches
// the last line known waits there (its steps look at nothing) for more rather than wrapping,
// so it reaches lines still being indexed and says no line matches only of all of them.
//
// `pass_over`, when given, rules out many lines at once before they are looked at one by one:
// asked from line `from` towards line `to` (after `from` searching forward, before it backward;
// `to` itself is not asked about), it gives the first line on the way that may hold a match,
// or `to`; every line it passes over holds none. It may look at as few lines as it likes.
struct LineSource {
  std::function<std::int64_t()> count;
  std::function<std::string_view(std::int64_t line, std::string& scratch)> text;
  std::function<bool()> complete = {};
  std::function<std::int64_t(std::int64_t from, std::int64_t to)> pass_over = {};
};

// A place in the lines: a line and a byte of its text.
struct SearchPosition {
  std::int64_t line = 0;
  size_t byte = 0;
  bool operator==(const SearchPosition&) const = default;
};

enum class SearchDirection { kForward, kBackward };

struct SearchHit {
  std::int64_t line = 0;
  Match match;
  bool operator==(const SearchHit&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const SearchHit& hit) {
  return out << "line " << hit.line << ' ' << hit.match;
}

enum class SearchStatus {
  kNotYet,         // lines are left to look at: call Step again
  kFound,          // Hit() holds the match
  kFoundAfterWrap, // the same, found after passing the end (or the start, backward)
  kMissed,         // no line holds a match
  kCancelled,
  kFailed, // Error() says why: a regular expression could not finish on a line, or the
           // lines could not be read
};

// What one step may do: at most `lines` lines, and no more lines once `time` has passed
// (a step looks at one line at least, so a search always moves on).
struct StepBudget {
  std::int64_t lines = 100000;
  std::chrono::microseconds time{10000};
};

class LineSearch {
public:
  // Forward: the first match that begins at or after `from`, then in the lines after it, then
  // from the first line on up to `from`. Backward: the last match that begins before `from`,
  // then in the lines before it, then from the last line back to `from`. The pattern must
  // outlive the search and is used by it during Step.
  LineSearch(Pattern& pattern, LineSource lines, SearchPosition from, SearchDirection direction);

  SearchStatus Step(StepBudget budget = {});
  void Cancel();

  SearchStatus Status() const { return status_; }
  const SearchHit& Hit() const { return hit_; }
  const std::string& Error() const { return error_; }
  // The line the next step looks at first, for a progress report.
  std::int64_t NextLine() const { return line_; }

private:
  bool Advance(std::int64_t count); // false when every line has been looked at
  bool AtEndOfIncomplete(std::int64_t count, bool complete) const;
  std::optional<Match> FindInLine(std::string_view text);
  size_t LookAtLine();
  std::int64_t PassOver(std::int64_t count);

  Pattern& pattern_;
  LineSource lines_;
  SearchPosition from_;
  SearchDirection direction_;
  std::int64_t line_;
  bool wrapped_ = false;
  SearchStatus status_ = SearchStatus::kNotYet;
  SearchHit hit_;
  std::string error_;
  std::string scratch_;
};

// Where to go on from a match for the next one (its end, or one character on from an empty
// match) or, searching backward, for the previous one (its beginning): so a line's matches are
// visited one by one as Pattern::FindAll gives them.
SearchPosition NextFrom(const SearchHit& hit);
SearchPosition PreviousFrom(const SearchHit& hit);

} // namespace search
