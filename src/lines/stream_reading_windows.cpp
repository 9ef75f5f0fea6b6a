// Streaming input is Linux-only: the Windows program reads its input whole, so a read that
// waits for bytes stands in for one that does not.
#include "lines/stream_reading.h"

#include <errno.h>
#include <io.h>

#include <algorithm>

namespace lines {

bool MakeNonBlocking(int) {
  return true;
}

StreamRead ReadSome(int fd, char* buffer, size_t size) {
  int got = ::_read(fd, buffer, static_cast<unsigned>(std::min<size_t>(size, 1u << 30)));
  if (got > 0) return {ReadOutcome::kData, static_cast<size_t>(got), 0};
  if (got == 0) return {ReadOutcome::kEnd, 0, 0};
  return {ReadOutcome::kError, 0, errno};
}

} // namespace lines
