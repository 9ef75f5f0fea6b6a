/*
 * Holds a stream's bytes in one growing string and indexes where its lines start: each arriving
 * piece goes through the splitter, whose starts are added to the offsets, which hold a start of 0
 * first. Count() and Line() read that index, and a last line without an end counts once it has
 * bytes.
 */
#include "lines/stream_lines.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "lines/stream_reading.h"

namespace lines {

StreamLines::StreamLines(int fd) : fd_(fd) {
  if (!MakeNonBlocking(fd))
    throw std::runtime_error(std::string("cannot read the input as it comes: ") +
                             std::strerror(errno));
  starts_.Append(0);
}

bool StreamLines::ReadAvailable() {
  if (ended_) return false;
  char buffer[64 << 10];
  size_t taken = 0;
  while (taken < kMostPerRead) {
    StreamRead read = ReadSome(fd_, buffer, sizeof buffer);
    if (read.outcome == ReadOutcome::kData) {
      Append(buffer, read.size);
      taken += read.size;
      continue;
    }
    if (read.outcome == ReadOutcome::kEnd) ended_ = true;
    if (read.outcome == ReadOutcome::kError) {
      ended_ = true;
      error_ = std::string("reading the input failed: ") + std::strerror(read.error);
    }
    break;
  }
  return taken > 0;
}

void StreamLines::Append(const char* data, size_t size) {
  std::vector<uint64_t> found;
  splitter_.Feed(data, size, found);
  text_.append(data, size);
  for (uint64_t start : found) {
    // A finished line's length, its end included, is the gap between its start and the next one.
    longest_ = std::max<size_t>(longest_, start - starts_.At(starts_.Size() - 1));
    starts_.Append(start);
  }
  longest_ = std::max<size_t>(longest_, text_.size() - starts_.At(starts_.Size() - 1));
}

size_t StreamLines::Count() const {
  size_t complete = starts_.Size() - 1;
  // With text "a\nb" the starts are 0 and 2: one complete line plus the open "b" gives 2; with
  // "a\n" nothing follows start 2, so 1.
  return complete + (text_.size() > starts_.At(complete) ? 1 : 0);
}

std::string StreamLines::Line(size_t index) const {
  if (index >= Count()) return {};
  size_t start = starts_.At(index);
  size_t end = index + 1 < starts_.Size() ? starts_.At(index + 1) : text_.size();
  return text_.substr(start, LineTextLength(text_.data() + start, end - start));
}

} // namespace lines
