#include "lines/line_splitter.h"

#include <cstring>

namespace lines {

void LineSplitter::Feed(const char* data, size_t size, std::vector<uint64_t>& starts) {
  size_t i = 0;
  if (pending_cr_ && size > 0) {
    // The CR before this piece ended a line: with an LF after it the next line starts past both.
    pending_cr_ = false;
    if (data[0] == '\n') i = 1;
    starts.push_back(position_ + i);
  }
  // The next LF is looked for again only once it is passed, so a text of CRs alone is not
  // scanned to its end for every line.
  size_t lf = 0;
  bool lf_known = false;
  while (i < size) {
    if (!lf_known || lf < i) {
      const void* found = std::memchr(data + i, '\n', size - i);
      lf = found ? static_cast<const char*>(found) - data : size;
      lf_known = true;
    }
    const void* found_cr = std::memchr(data + i, '\r', lf - i);
    if (found_cr) {
      size_t cr = static_cast<const char*>(found_cr) - data;
      if (cr + 1 == size) {
        pending_cr_ = true;
        break;
      }
      i = data[cr + 1] == '\n' ? cr + 2 : cr + 1;
    } else if (lf < size) {
      i = lf + 1;
    } else {
      break;
    }
    starts.push_back(position_ + i);
  }
  position_ += size;
}

size_t LineTextLength(const char* data, size_t size) {
  if (size > 0 && data[size - 1] == '\n') --size;
  if (size > 0 && data[size - 1] == '\r') --size;
  return size;
}

} // namespace lines
