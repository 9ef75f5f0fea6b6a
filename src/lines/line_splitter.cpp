#include "lines/line_splitter.h"

#include <cstring>

namespace lines {
namespace {

// Where the next `byte` is from `from` on, or `size`.
size_t Next(const char* data, size_t from, size_t size, char byte) {
  const void* found = std::memchr(data + from, byte, size - from);
  return found ? static_cast<size_t>(static_cast<const char*>(found) - data) : size;
}

} // namespace

void LineSplitter::Feed(const char* data, size_t size, std::vector<uint64_t>& starts) {
  size_t i = 0;
  if (pending_cr_ && size > 0) {
    // The CR before this piece ended a line: with an LF after it the next line starts past both.
    pending_cr_ = false;
    if (data[0] == '\n') i = 1;
    starts.push_back(position_ + i);
  }
  // The next LF and the next CR are looked for again only once they are passed, so a text of
  // one kind of line end is not scanned for the other at every line.
  size_t lf = 0, cr = 0;
  bool known = false;
  while (i < size) {
    if (!known || lf < i) lf = Next(data, i, size, '\n');
    if (!known || cr < i) cr = Next(data, i, size, '\r');
    known = true;
    if (cr < lf) {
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
