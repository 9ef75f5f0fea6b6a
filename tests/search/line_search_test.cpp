/*
 * Tests LineSearch, which walks a LineSource line by line from a start position in either
 * direction for a Pattern, wrapping once past the end, with Step returning kNotYet until it finds,
 * misses, fails or is cancelled. The Lines helper hands out lines through the scratch string and
 * notes each index asked, so tests can bound and check what the search reads. Tests cover wrapping
 * and missing, walking hit to hit with NextFrom and PreviousFrom, sources that pass over lines,
 * step budgets and Cancel, lines added mid-search, the complete callback and failures carried into
 * Error.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "search/line_search.h"

namespace search {
namespace {

using Direction = SearchDirection;
using Status = SearchStatus;

// Lines given through the scratch string, the way a source that converts them does, and
// every line asked for noted.
struct Lines {
  // Empty by default, for the source with no lines.
  explicit Lines(std::vector<std::string> lines = {}) : text(std::move(lines)) {}

  std::vector<std::string> text;
  std::vector<std::int64_t> asked;

  // The lambdas hold `this`, so the Lines must outlive the source and every search using it.
  LineSource Source() {
    return {[this] { return static_cast<std::int64_t>(text.size()); },
            [this](std::int64_t line, std::string& scratch) {
              asked.push_back(line);
              // The view points into scratch, so it is good only until the next call; text.at
              // throws on a bad index.
              scratch = text.at(line);
              return std::string_view(scratch);
            }};
  }
};

const std::vector<std::string> kLog = {"alpha", "beta one", "gamma", "beta two", "delta"};

// Step with no arguments is called until it gives anything but kNotYet.
Status RunToEnd(LineSearch& search) {
  Status status;
  while ((status = search.Step()) == Status::kNotYet) {
  }
  return status;
}

TEST(LineSearch, ForwardAndBackwardWithWrapAndMiss) {
  const struct {
    const char* pattern;
    SearchPosition from;
    Direction direction;
    Status status;
    SearchHit hit;
  } cases[] = {
      {"beta", {0, 0}, Direction::kForward, Status::kFound, {1, {0, 4}}},
      {"beta", {1, 1}, Direction::kForward, Status::kFound, {3, {0, 4}}},
      {"beta", {3, 1}, Direction::kForward, Status::kFoundAfterWrap, {1, {0, 4}}},
      {"beta", {3, 0}, Direction::kBackward, Status::kFound, {1, {0, 4}}},
      {"beta", {1, 0}, Direction::kBackward, Status::kFoundAfterWrap, {3, {0, 4}}},
      // The start line is looked at again after the wrap, on the other side of the start.
      {"gamma", {2, 1}, Direction::kForward, Status::kFoundAfterWrap, {2, {0, 5}}},
      {"gamma", {2, 1}, Direction::kBackward, Status::kFound, {2, {0, 5}}},
      {"gamma", {2, 0}, Direction::kBackward, Status::kFoundAfterWrap, {2, {0, 5}}},
      {"a", {2, 2}, Direction::kForward, Status::kFound, {2, {4, 5}}},
      {"a", {2, 4}, Direction::kBackward, Status::kFound, {2, {1, 2}}},
      // From past the last line.
      {"alpha", {10, 0}, Direction::kForward, Status::kFoundAfterWrap, {0, {0, 5}}},
      {"delta", {10, 0}, Direction::kBackward, Status::kFound, {4, {0, 5}}},
      {"ALPHA", {0, 0}, Direction::kForward, Status::kMissed, {}},
      {"zeta", {2, 3}, Direction::kBackward, Status::kMissed, {}},
  };
  for (const auto& c : cases) {
    // Each case's trace names the pattern and start, so a failure points at its row.
    SCOPED_TRACE(testing::Message() << c.pattern << " from " << c.from.line << ':' << c.from.byte);
    Pattern pattern(c.pattern, PatternMode::kPlain);
    Lines lines(kLog);
    LineSearch search(pattern, lines.Source(), c.from, c.direction);
    EXPECT_EQ(RunToEnd(search), c.status);
    if (c.status != Status::kMissed) {
      EXPECT_EQ(search.Hit().line, c.hit.line);
      EXPECT_EQ(search.Hit().match, c.hit.match);
    }
    // No line is read more than once, but for the start line's second side.
    EXPECT_LE(lines.asked.size(), kLog.size() + 1);
  }
}

// Next and previous, from one hit to the next, visit the matches Pattern::FindAll gives for
// each line, in turn, and wrap around to the first (or last) again.
TEST(LineSearch, NextAndPreviousVisitEveryMatchInTurn) {
  // "x*" matches the empty text everywhere, and "жx" puts a two-byte letter before the match.
  const struct {
    const char* pattern;
    PatternMode mode;
    std::vector<std::string> lines;
  } cases[] = {
      {"a", PatternMode::kPlain, {"xa", "", "aA"}},
      {"aa", PatternMode::kPlain, {"aaaaa", "", "xaa"}},
      {"x*", PatternMode::kRegex, {"ab", "", "жx"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    Pattern pattern(c.pattern, c.mode);
    Lines lines(c.lines);
    std::vector<SearchHit> every;
    for (size_t line = 0; line < c.lines.size(); ++line)
      for (const Match& match : pattern.FindAll(c.lines[line]))
        every.push_back({static_cast<std::int64_t>(line), match});
    // Each search starts just past the previous hit; only the step that goes round the end reports
    // a wrap.
    const auto walk = [&](SearchDirection direction, SearchHit from) {
      std::vector<SearchHit> hits;
      for (size_t i = 0; i < every.size(); ++i) {
        LineSearch search(pattern, lines.Source(),
                          direction == Direction::kForward ? NextFrom(from) : PreviousFrom(from),
                          direction);
        const bool wraps = direction == Direction::kForward ? i + 1 == every.size() : i == 0;
        EXPECT_EQ(RunToEnd(search), wraps ? Status::kFoundAfterWrap : Status::kFound);
        hits.push_back(from = search.Hit());
      }
      return hits;
    };
    std::vector<SearchHit> forward = every;
    // Forward from the first hit visits the second to the last, then wraps to the first.
    std::rotate(forward.begin(), forward.begin() + 1, forward.end());
    EXPECT_EQ(walk(Direction::kForward, every.front()), forward);
    const std::vector<SearchHit> backward(every.rbegin(), every.rend());
    // Backward from the first hit wraps at once to the last, then goes down to the first.
    EXPECT_EQ(walk(Direction::kBackward, every.front()), backward);
  }
}

// A source that passes over lines at once (two at the most, so the search meets every kind of
// stop) finds what the search of every line finds, from every start, and looks only at lines
// that hold a match.
TEST(LineSearch, LinesPassedOverAtOnceChangeNothingButTheLinesLookedAt) {
  for (const char* text : {"beta", "a", "gamma", "zeta"}) {
    Pattern pattern(text, PatternMode::kPlain);
    for (Direction direction : {Direction::kForward, Direction::kBackward}) {
      for (std::int64_t line = 0; line <= static_cast<std::int64_t>(kLog.size()); ++line) {
        for (size_t byte : {0, 1}) {
          SCOPED_TRACE(testing::Message()
                       << text << " from " << line << ':' << byte
                       << (direction == Direction::kForward ? " forward" : " backward"));
          Lines every(kLog);
          LineSearch plain(pattern, every.Source(), {line, byte}, direction);
          const Status status = RunToEnd(plain);
          Lines passing(kLog);
          LineSource source = passing.Source();
          // The source may skip lines with no match, two at most, and returns where it stopped: at
          // `to`, after two lines, or at a line that matches.
          source.pass_over = [&](std::int64_t from, std::int64_t to) {
            const std::int64_t way = from < to ? 1 : -1;
            EXPECT_TRUE(from >= 0 && from < static_cast<std::int64_t>(kLog.size()));
            std::int64_t at = from;
            // Stopping after two leaves the search to handle a stop short of both `to` and a
            // match.
            for (int passed = 0; at != to && passed < 2 && pattern.FindAll(kLog[at]).empty();
                 ++passed)
              at += way;
            return at;
          };
          LineSearch passed(pattern, source, {line, byte}, direction);
          EXPECT_EQ(RunToEnd(passed), status);
          // Hits are compared only when both searches found one.
          if (status == Status::kFound || status == Status::kFoundAfterWrap) {
            EXPECT_EQ(passed.Hit(), plain.Hit());
          }
          // Every line actually read must hold a match; the rest were passed over.
          for (std::int64_t asked : passing.asked)
            EXPECT_FALSE(pattern.FindAll(kLog[asked]).empty()) << "line " << asked;
        }
      }
    }
  }
}

TEST(LineSearch, StepsKeepToTheirBudgetAndStopWhenCancelled) {
  Pattern pattern("delta", PatternMode::kPlain);
  Lines lines(kLog);
  LineSearch search(pattern, lines.Source(), {0, 0}, Direction::kForward);
  EXPECT_EQ(search.Step({2, std::chrono::seconds(10)}), Status::kNotYet);
  EXPECT_EQ(lines.asked, (std::vector<std::int64_t>{0, 1}));
  // A step with no time left still looks at one line.
  EXPECT_EQ(search.Step({100, std::chrono::microseconds(0)}), Status::kNotYet);
  EXPECT_EQ(search.NextLine(), 3);
  search.Cancel();
  // After Cancel no line is read again: three reads in all.
  EXPECT_EQ(search.Step(), Status::kCancelled);
  EXPECT_EQ(search.Status(), Status::kCancelled);
  EXPECT_EQ(lines.asked.size(), 3u);
}

TEST(LineSearch, LinesAddedDuringASearchAreSearched) {
  Pattern pattern("new", PatternMode::kPlain);
  Lines lines({"old", "old"});
  LineSearch search(pattern, lines.Source(), {1, 0}, Direction::kForward);
  EXPECT_EQ(search.Step({1, std::chrono::seconds(10)}), Status::kNotYet);
  lines.text.push_back("new");
  EXPECT_EQ(RunToEnd(search), Status::kFound);
  EXPECT_EQ(search.Hit().line, 2);
}

TEST(LineSearch, WhileLinesAreStillComingTheSearchWaitsAtTheEndRatherThanWrapOrMiss) {
  for (Direction direction : {Direction::kForward, Direction::kBackward}) {
    Pattern pattern("last", PatternMode::kPlain);
    Lines lines({"first", "second"});
    bool complete = false;
    LineSource source = lines.Source();
    // While complete is false, reaching the end waits instead of wrapping or missing.
    source.complete = [&] { return complete; };
    LineSearch search(pattern, source, {1, 0}, direction);
    for (int step = 0; step < 3; ++step)
      EXPECT_EQ(search.Step(), Status::kNotYet);
    lines.text.insert(lines.text.end(), {"third", "the last"});
    complete = true;
    EXPECT_EQ(RunToEnd(search),
              direction == Direction::kForward ? Status::kFound : Status::kFoundAfterWrap);
    EXPECT_EQ(search.Hit().line, 3);

    Pattern absent("nowhere", PatternMode::kPlain);
    complete = false;
    LineSearch miss(absent, source, {0, 0}, direction);
    EXPECT_EQ(miss.Step(), Status::kNotYet);
    EXPECT_EQ(miss.Step(), Status::kNotYet);
    complete = true;
    // A miss is told only after complete turns true.
    EXPECT_EQ(RunToEnd(miss), Status::kMissed);
  }
}

TEST(LineSearch, FailuresEndTheSearchWithTheirReason) {
  Lines lines({"ok", std::string(60, 'a') + "b"});
  // The pattern fails on the second line, which ends the search as kFailed.
  Pattern costly("(a|aa)+$", PatternMode::kRegex);
  LineSearch search(costly, lines.Source(), {0, 0}, Direction::kForward);
  EXPECT_EQ(RunToEnd(search), Status::kFailed);
  EXPECT_EQ(search.Error().rfind("line 2: ", 0), 0u) << search.Error();

  Pattern plain("x", PatternMode::kPlain);
  LineSource unreadable = lines.Source();
  unreadable.text = [](std::int64_t, std::string&) -> std::string_view {
    throw std::runtime_error("the file is gone");
  };
  LineSearch broken(plain, unreadable, {0, 0}, Direction::kBackward);
  EXPECT_EQ(RunToEnd(broken), Status::kFailed);
  // An exception from the source becomes Error as it is, without a line number.
  EXPECT_EQ(broken.Error(), "the file is gone");
}

TEST(LineSearch, NoLinesIsAMiss) {
  Pattern pattern("", PatternMode::kPlain);
  Lines lines;
  for (Direction direction : {Direction::kForward, Direction::kBackward}) {
    LineSearch search(pattern, lines.Source(), {0, 0}, direction);
    EXPECT_EQ(RunToEnd(search), Status::kMissed);
  }
  // With no lines, even the empty pattern misses without reading anything.
  EXPECT_TRUE(lines.asked.empty());
}

} // namespace
} // namespace search
