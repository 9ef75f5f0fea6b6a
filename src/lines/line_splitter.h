// Finds where lines start in bytes that arrive piece by piece. A line ends at CR LF, LF or a
// lone CR; a CR at the end of a piece waits for the next byte to know which of the two it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lines {

class LineSplitter {
public:
  // Scans `size` bytes that follow what was fed before and appends the start (a position in the
  // whole input) of every line that begins in them or right after them.
  void Feed(const char* data, size_t size, std::vector<uint64_t>& starts);

  // How many bytes were fed in all.
  uint64_t Position() const { return position_; }
  // True when the last byte fed was a CR whose line end is not known yet: the line's text
  // ends before it whatever comes next.
  bool PendingCr() const { return pending_cr_; }

private:
  uint64_t position_ = 0;
  bool pending_cr_ = false;
};

// The text of one line from its bytes up to the next line's start (or the end of input): the
// bytes without their line end.
size_t LineTextLength(const char* data, size_t size);

} // namespace lines
