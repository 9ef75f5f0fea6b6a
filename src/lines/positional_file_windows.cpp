// Windows has no pread in its C runtime: a seek and a read under one lock stand in. Files there
// have no inode in the C runtime, so a name always seems to lead to the same file; following a
// file is not offered on Windows.
#include "lines/positional_file.h"

#include <errno.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace lines {

PositionalFile::PositionalFile(const std::string& path) {
  fd_ = ::_open(path.c_str(), _O_RDONLY | _O_BINARY);
  if (fd_ < 0) throw std::runtime_error("cannot open " + path + ": " + std::strerror(errno));
}

PositionalFile::~PositionalFile() {
  ::_close(fd_);
}

size_t PositionalFile::Read(uint64_t offset, char* buffer, size_t size) const {
  std::lock_guard<std::mutex> hold(seek_lock_);
  if (::_lseeki64(fd_, static_cast<long long>(offset), SEEK_SET) < 0) return 0;
  size_t done = 0;
  while (done < size) {
    unsigned piece = static_cast<unsigned>(std::min<size_t>(size - done, 1u << 30));
    int got = ::_read(fd_, buffer + done, piece);
    if (got <= 0) break;
    done += static_cast<size_t>(got);
  }
  return done;
}

FileState PositionalFile::State() const {
  struct _stat64 st;
  if (::_fstat64(fd_, &st) != 0) return FileState{};
  return FileState{0, 0, static_cast<uint64_t>(st.st_size)};
}

bool StatPath(const std::string& path, FileState& state) {
  struct _stat64 st;
  if (::_stat64(path.c_str(), &st) != 0) return false;
  state = FileState{0, 0, static_cast<uint64_t>(st.st_size)};
  return true;
}

} // namespace lines
