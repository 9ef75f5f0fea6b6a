/*
 * Implements the whole-file helpers with POSIX calls. ReadWholeFile fills a string in 16 KiB reads
 * under a size cap. ReplaceFileAtomically writes a temporary file next to the target, syncs it and
 * renames it over the target. Both leave the reason for a failure in errno, restoring it after the
 * cleanup calls that could overwrite it.
 */
#include "win32/kernel/file_io.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace win32 {
namespace {

// Loops because write may take only part of the buffer; EINTR retries, and any other error returns
// false with errno set by write.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(size_t(n));
  }
  return true;
}

// The umask can only be read by setting it, so it is set to 0 and put back at once; a mask of 022
// gives 0644.
mode_t NewFileMode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

} // namespace

std::string ToUnixPath(std::string_view path) {
  std::string out(path);
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}

ReadStatus ReadWholeFile(const std::string& path, std::string* bytes, size_t max_bytes) {
  bytes->clear();
  // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused below anyway.
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0)
    return (errno == ENOENT || errno == ENOTDIR) ? ReadStatus::kMissing : ReadStatus::kFailed;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    errno = EISDIR;
    return ReadStatus::kFailed;
  }
  char buf[16384];
  for (;;) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    // The cap is checked before appending, so a file of exactly max_bytes is read but one byte
    // more fails with EFBIG and leaves bytes empty.
    if (n < 0 || bytes->size() + size_t(n > 0 ? n : 0) > max_bytes) {
      int err = n < 0 ? errno : EFBIG;
      close(fd);
      bytes->clear();
      errno = err;
      return ReadStatus::kFailed;
    }
    if (n == 0) break;
    bytes->append(buf, size_t(n));
  }
  close(fd);
  return ReadStatus::kOk;
}

bool ReplaceFileAtomically(const std::string& link_or_path, std::string_view bytes) {
  // A linked file is rewritten where it really lives; the link stays.
  std::string path = link_or_path;
  if (char* real = realpath(link_or_path.c_str(), nullptr)) {
    path = real;
    free(real);
  }
  struct stat old {};
  // Keeps all of the old file's mode bits, including setuid, setgid and sticky (07777); a file
  // that does not exist yet gets 0666 less the umask.
  mode_t mode = stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : NewFileMode();
  std::string temp = path + ".XXXXXX";
  int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, bytes) && fchmod(fd, mode) == 0 && fsync(fd) == 0;
  // errno is saved before close, which could overwrite it; when only the rename fails, the
  // rename's errno replaces the saved one.
  int err = errno;
  ok = (close(fd) == 0) && ok;
  if (ok && rename(temp.c_str(), path.c_str()) == 0) return true;
  if (ok) err = errno;
  unlink(temp.c_str());
  errno = err;
  return false;
}

} // namespace win32
