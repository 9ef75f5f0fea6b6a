// A first pass of a plain search over the bytes of many lines at once (a block read from a file,
// the lines' ends among them), so that only a few lines are then searched one by one, as shown.
//
// It finds the places worth a closer look: a match of the pattern, by ASCII case folding when
// the case does not count, and every byte other than printable ASCII, CR and LF. A line of
// printable ASCII alone is shown as it is stored in every code page and folds by ASCII alone,
// so such a line with no place found in it holds no match; a line with any other byte (an
// escape, a tab, a letter beyond ASCII, a byte of another code page) is a place itself, left to
// the search of its shown text. A pattern that is not printable ASCII once folded matches no
// line of printable ASCII: only the other bytes are places then.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace search {

class BlockScan {
public:
  // `text` as the pattern was given (valid UTF-8): folded here when the case does not count.
  BlockScan(std::string_view text, bool case_sensitive);

  // The first place at or after `from` in `bytes`, or bytes.size() when there is none. A
  // match is a place when it lies wholly in `bytes`.
  size_t Next(std::string_view bytes, size_t from) const;
  // The last place before `before` (and at or after `from`), or `before` when there is none.
  size_t Last(std::string_view bytes, size_t from, size_t before) const;

private:
  // The first place in [from, to), matches reaching as far as the end of `bytes`; else `to`.
  size_t Scan(std::string_view bytes, size_t from, size_t to) const;
  bool MatchAt(const char* at) const;

  std::string needle_;     // folded when the case does not count
  bool ascii_ = false;     // the folded needle is printable ASCII: matches are places
  std::string fold_masks_; // 0x20 for each letter of the needle when the case does not count
};

} // namespace search
