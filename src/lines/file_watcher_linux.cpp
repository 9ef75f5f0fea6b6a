// inotify on the file itself and on its folder: the folder's notices, filtered by name, show a
// rotation, a removal and a re-creation; the file's own show writes to it under any name.
#include "lines/file_watcher.h"

#include <errno.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace lines {

namespace {

constexpr uint32_t kFolderEvents =
    IN_CREATE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE | IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE;
constexpr uint32_t kFileEvents = IN_MODIFY | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;

} // namespace

FileWatcher::FileWatcher(const std::string& path) : path_(path) {
  std::filesystem::path whole(path);
  name_ = whole.filename().string();
  std::string folder = whole.has_parent_path() ? whole.parent_path().string() : ".";
  fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ < 0) throw std::runtime_error(std::string("cannot watch files: ") + std::strerror(errno));
  if (::inotify_add_watch(fd_, folder.c_str(), kFolderEvents | IN_ONLYDIR) < 0) {
    int error = errno;
    ::close(fd_);
    throw std::runtime_error("cannot watch " + folder + ": " + std::strerror(error));
  }
  WatchFile();
}

FileWatcher::~FileWatcher() {
  ::close(fd_);
}

// The file the name leads to now; a watch on a file that is gone ends by itself.
void FileWatcher::WatchFile() {
  int watch = ::inotify_add_watch(fd_, path_.c_str(), kFileEvents);
  // The file renamed away (a rotated log) is no longer ours to watch.
  if (file_watch_ >= 0 && watch != file_watch_) ::inotify_rm_watch(fd_, file_watch_);
  file_watch_ = watch;
}

bool FileWatcher::Drain() {
  alignas(inotify_event) char buffer[8192];
  bool concerned = false;
  for (;;) {
    ssize_t got = ::read(fd_, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      if (event->mask & IN_Q_OVERFLOW)
        concerned = true;
      else if (event->wd == file_watch_)
        concerned = true;
      else if (event->len > 0 && name_ == event->name)
        concerned = true;
    }
  }
  // After a rotation or a re-creation the name leads to another file: watch that one too.
  if (concerned) WatchFile();
  return concerned;
}

} // namespace lines
