/*
 * Wraps read() on a non-blocking descriptor so the caller learns at once whether bytes came, the
 * writer closed its end, nothing is there yet, or reading failed.
 */
#include "lines/stream_reading.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

namespace lines {

bool MakeNonBlocking(int fd) {
  int flags = ::fcntl(fd, F_GETFL);
  return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

StreamRead ReadSome(int fd, char* buffer, size_t size) {
  for (;;) {
    ssize_t got = ::read(fd, buffer, size);
    if (got > 0) return {ReadOutcome::kData, static_cast<size_t>(got), 0};
    if (got == 0) return {ReadOutcome::kEnd, 0, 0};
    // A signal cut the read short before any byte came, so it is simply tried again.
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return {ReadOutcome::kNothingYet, 0, 0};
    return {ReadOutcome::kError, 0, errno};
  }
}

} // namespace lines
