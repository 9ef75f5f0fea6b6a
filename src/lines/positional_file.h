// A file read at positions, never mapped: a file that shrinks under a reader gives short reads,
// never a fault. One reader may read while another does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace lines {

// Which file a name leads to now, and its size.
struct FileState {
  uint64_t device = 0;
  uint64_t inode = 0;
  uint64_t size = 0;
  bool SameFile(const FileState& other) const {
    return device == other.device && inode == other.inode;
  }
};

class PositionalFile {
public:
  // Throws std::runtime_error naming the file and the reason when it cannot be opened or is not
  // a regular file (a folder, a FIFO, a device: a stream is read as one).
  explicit PositionalFile(const std::string& path);
  ~PositionalFile();
  PositionalFile(const PositionalFile&) = delete;
  PositionalFile& operator=(const PositionalFile&) = delete;

  // Reads up to `size` bytes at `offset`; fewer at the file's end, 0 past it or on an error.
  size_t Read(uint64_t offset, char* buffer, size_t size) const;
  // The open file's identity and its size now.
  FileState State() const;

private:
  int fd_ = -1;
  // Where the platform has no positional read, a seek and a read are one step under this.
  mutable std::mutex seek_lock_;
};

// The file `path` names now; false when there is none.
bool StatPath(const std::string& path, FileState& state);

} // namespace lines
