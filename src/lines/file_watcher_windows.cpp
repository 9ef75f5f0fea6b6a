// Following a file is Linux-only: on Windows there is nothing to wait for, and a caller that
// wants news of the file asks FileLines::Refresh() when it chooses.
#include "lines/file_watcher.h"

namespace lines {

FileWatcher::FileWatcher(const std::string& path) : path_(path) {}

FileWatcher::~FileWatcher() = default;

void FileWatcher::WatchFile() {}

bool FileWatcher::Drain() {
  return false;
}

} // namespace lines
