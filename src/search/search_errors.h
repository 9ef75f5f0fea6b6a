// The two ways a search fails: a pattern that cannot be used, and a regular expression that
// one line makes too costly to match.
#pragma once

#include <stdexcept>
#include <string>

namespace search {

// The pattern's text is not valid UTF-8, or the regular expression does not compile: what()
// is the reason, Offset() the byte of the pattern's text where it was found.
class PatternError : public std::runtime_error {
public:
  PatternError(const std::string& reason, size_t offset)
      : std::runtime_error(reason), offset_(offset) {}
  size_t Offset() const { return offset_; }

private:
  size_t offset_;
};

// Matching a line could not finish (a regular expression past its backtracking limit).
class MatchError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

} // namespace search
