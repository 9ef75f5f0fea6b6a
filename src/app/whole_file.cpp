/*
 * Reads a file whole through a raw descriptor, appending its bytes to what `bytes` already holds,
 * and writes a file whole through a truncating binary stream.
 */
#include "app/whole_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "vcl/file_reading.h"

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& why) {
  const int fd = OpenForReading(path);
  struct stat info {};
  if (fd < 0 || ::fstat(fd, &info) != 0) {
    why = std::strerror(errno);
    if (fd >= 0) ::close(fd);
    return false;
  }
  // A directory can open and pass fstat, so it is refused here with the error text of EISDIR.
  if (S_ISDIR(info.st_mode)) {
    ::close(fd);
    why = std::strerror(EISDIR);
    return false;
  }
  if (S_ISREG(info.st_mode) && info.st_size > 0) bytes.reserve(bytes.size() + size_t(info.st_size));
  char block[64 * 1024];
  ssize_t n;
  // A read cut short by a signal (EINTR) is tried again; the loop ends at end of file (0) or at a
  // real error.
  while ((n = ::read(fd, block, sizeof block)) > 0 || (n < 0 && errno == EINTR))
    if (n > 0) bytes.append(block, size_t(n));
  if (n < 0) why = std::strerror(errno);
  ::close(fd);
  // Only a read that reached end of file counts as success; after an error, the bytes already
  // appended stay in `bytes`.
  return n == 0;
}

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  out.close();
  // close flushes the stream, so a failed final write also shows in fail().
  return !out.fail();
}
