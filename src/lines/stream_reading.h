// Reading a descriptor (standard input, a pipe, a FIFO) as far as it has bytes, without
// waiting for more.
#pragma once

#include <cstddef>

namespace lines {

enum class ReadOutcome { kData, kNothingYet, kEnd, kError };

struct StreamRead {
  ReadOutcome outcome = ReadOutcome::kNothingYet;
  size_t size = 0;
  int error = 0; // errno with kError
};

// Lets reads of `fd` return at once when it has nothing; false (with errno) when it cannot.
bool MakeNonBlocking(int fd);
StreamRead ReadSome(int fd, char* buffer, size_t size);

} // namespace lines
