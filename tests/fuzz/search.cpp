// Fuzz target: the text search, fed arbitrary bytes. The input's first byte picks the pattern's
// kind (plain or regular expression), the direction and the start; the bytes up to the first
// NUL are the pattern, the rest, split at line feeds, the lines (valid UTF-8 or not). Every
// match must lie in its line, in order, and hold what the pattern asks for (a plain pattern's
// text, in any case when the case does not count); a search over the lines must end, one
// line a step, with the hit that its line's matches put nearest the start. The block scan of a
// plain pattern over the lines joined by line ends finds a place, forward and backward, in
// every line that holds a match.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "search/block_scan.h"
#include "search/case_folder.h"
#include "search/line_search.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

std::string Folded(std::string_view text) {
  return std::string(search::CaseFolder().Fold(text));
}

void CheckMatches(search::Pattern& pattern, std::string_view text, std::string_view line) {
  size_t after = 0;
  for (const search::Match& match : pattern.FindAll(line)) {
    Check(match.begin >= after && match.begin <= match.end && match.end <= line.size());
    after = match.end;
    if (pattern.Mode() != search::PatternMode::kPlain) continue;
    const std::string_view found = line.substr(match.begin, match.end - match.begin);
    Check(pattern.CaseSensitive() ? found == text : Folded(found) == Folded(text));
  }
}

void CheckSearch(search::Pattern& pattern, const std::vector<std::string>& lines, uint8_t look) {
  const search::LineSource source{
      [&] { return static_cast<std::int64_t>(lines.size()); },
      [&](std::int64_t line, std::string&) { return std::string_view(lines.at(line)); }};
  const auto direction =
      look & 2 ? search::SearchDirection::kBackward : search::SearchDirection::kForward;
  const search::SearchPosition from{(look >> 2) % 8, static_cast<size_t>(look >> 5)};
  search::LineSearch run(pattern, source, from, direction);
  size_t steps = 0;
  while (run.Step({1, std::chrono::seconds(10)}) == search::SearchStatus::kNotYet) {
    Check(++steps <= lines.size() + 1);
  }
  if (run.Status() != search::SearchStatus::kFound &&
      run.Status() != search::SearchStatus::kFoundAfterWrap)
    return;
  // On the start line before the wrap, the match nearest the start on its side; elsewhere the
  // line's first match (forward) or last (backward).
  const search::SearchHit& hit = run.Hit();
  const std::string& line = lines.at(hit.line);
  const std::vector<search::Match> all = pattern.FindAll(line);
  const bool near_start = hit.line == from.line && run.Status() == search::SearchStatus::kFound;
  if (direction == search::SearchDirection::kForward) {
    Check(near_start ? pattern.FindFirst(line, from.byte) == hit.match
                     : !all.empty() && all.front() == hit.match);
  } else {
    Check(near_start ? pattern.FindLast(line, from.byte) == hit.match
                     : !all.empty() && all.back() == hit.match);
  }
}

void CheckBlockScan(search::Pattern& pattern, std::string_view text,
                    const std::vector<std::string>& lines) {
  // The program searches with no empty pattern.
  if (pattern.Mode() != search::PatternMode::kPlain || text.empty()) return;
  std::string bytes;
  for (const std::string& line : lines)
    bytes += line + "\n";
  const search::BlockScan scan(text, pattern.CaseSensitive());
  size_t start = 0;
  for (const std::string& line : lines) {
    const size_t end = start + line.size();
    if (!pattern.FindAll(line).empty()) {
      const size_t next = scan.Next(bytes, start);
      Check(next >= start && next < end);
      const size_t last = scan.Last(bytes, start, end);
      Check(last >= start && last < end);
    }
    start = end + 1;
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 4096) return 0;
  const uint8_t look = data[0];
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const size_t nul = input.find('\0');
  const std::string text = input.substr(0, nul);
  std::vector<std::string> lines;
  if (nul != std::string::npos) {
    for (size_t start = nul + 1; start <= input.size() && lines.size() < 16;) {
      size_t end = input.find('\n', start);
      if (end == std::string::npos) end = input.size();
      lines.push_back(input.substr(start, end - start));
      start = end + 1;
    }
  }
  try {
    search::Pattern pattern(text,
                            look & 1 ? search::PatternMode::kRegex : search::PatternMode::kPlain);
    for (const std::string& line : lines)
      CheckMatches(pattern, text, line);
    CheckSearch(pattern, lines, look);
    CheckBlockScan(pattern, text, lines);
  } catch (const search::PatternError&) {
  } catch (const search::MatchError&) {
  }
  return 0;
}
