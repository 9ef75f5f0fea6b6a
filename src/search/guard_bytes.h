// A quick look that lets a case-insensitive plain search pass over most lines without folding
// them. For each character of the pattern, the last bytes of every character that folds to
// it: a line that lacks all of one character's bytes cannot match; one that has some of each
// is folded and searched. The rarest characters are looked for first.
#pragma once

#include <string_view>
#include <vector>

namespace search {

class GuardBytes {
public:
  // `folded_needle` is valid UTF-8, already case-folded.
  explicit GuardBytes(std::string_view folded_needle);

  bool MayMatch(std::string_view line) const;

private:
  std::vector<std::vector<unsigned char>> guards_; // none: every line may match
};

} // namespace search
