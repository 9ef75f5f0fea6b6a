// A quick look that lets a plain search pass over most lines without searching them (or
// folding them, when the case does not count). For each character of the pattern, the last
// bytes of itself and of every character that folds to it: a line that lacks all of one
// character's bytes cannot match; one that has some of each is searched. The rarest
// characters are looked for first.
#pragma once

#include <string_view>
#include <vector>

namespace search {

class GuardBytes {
public:
  // `needle` is valid UTF-8, already case-folded when the case does not count.
  GuardBytes(std::string_view needle, bool case_sensitive);

  bool MayMatch(std::string_view line) const;

private:
  std::vector<std::vector<unsigned char>> guards_; // none: every line may match
};

} // namespace search
