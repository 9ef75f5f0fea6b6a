// What a viewer needs of lines that may still be arriving: how many there are now, one line's
// bytes, and a bound on their length. Lines are bytes as they were, without their line ends.
#pragma once

#include <cstddef>
#include <string>

#include "lines/line_block.h"

namespace lines {

class LineSource {
public:
  virtual ~LineSource() = default;
  // The lines there are now; it only grows, except when the text starts again (a file that was
  // truncated or replaced).
  virtual size_t Count() const = 0;
  // Line `index` (below Count()) without its end. A line that can no longer be read (its file
  // shrank under it) comes back shorter or empty.
  virtual std::string Line(size_t index) const = 0;
  // No line is longer than this many bytes, line end included.
  virtual size_t LongestLine() const = 0;
  // Lines from `first` (below Count()) into `block`: at least one, then more while they are
  // below Count() and the block stays under about `bytes` bytes. The same guarantees as Line;
  // a source that can do better than a line at a time (one read for the run) does.
  virtual void ReadLines(size_t first, size_t bytes, LineBlock& block) const {
    block.Reset(first);
    const size_t count = Count();
    for (size_t i = first; i < count && (i == first || block.Bytes() < bytes); ++i)
      block.Append(Line(i));
  }
};

} // namespace lines
