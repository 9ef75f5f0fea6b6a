// Positional reads with pread, which leave the descriptor's own offset alone, so the indexing
// thread and the reader of lines share one descriptor without a lock.
#include "lines/positional_file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace lines {

PositionalFile::PositionalFile(const std::string& path) {
  // Opened without waiting, so a FIFO does not hold the caller until a writer comes.
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd_ < 0) throw std::runtime_error("cannot open " + path + ": " + std::strerror(errno));
  struct stat st;
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd_);
    throw std::runtime_error("cannot read " + path + " at positions: it is not a regular file");
  }
}

PositionalFile::~PositionalFile() {
  ::close(fd_);
}

size_t PositionalFile::Read(uint64_t offset, char* buffer, size_t size) const {
  size_t done = 0;
  while (done < size) {
    ssize_t got = ::pread(fd_, buffer + done, size - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<size_t>(got);
  }
  return done;
}

static FileState FromStat(const struct stat& st) {
  return FileState{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
                   static_cast<uint64_t>(st.st_size)};
}

FileState PositionalFile::State() const {
  struct stat st;
  if (::fstat(fd_, &st) != 0) return FileState{};
  return FromStat(st);
}

bool StatPath(const std::string& path, FileState& state) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return false;
  state = FromStat(st);
  return true;
}

} // namespace lines
