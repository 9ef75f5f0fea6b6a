// What a viewer needs of lines that may still be arriving: how many there are now, one line's
// bytes, and a bound on their length. Lines are bytes as they were, without their line ends.
#pragma once

#include <cstddef>
#include <string>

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
};

} // namespace lines
