// Watches a file by its name, and the folder it is in, so that writes, truncation, a rotation
// (the file renamed away and a new one made under its name), a removal and a re-creation are
// all seen. It gives a descriptor that becomes readable when something happened, to be waited
// for with the rest of a program's input; Drain() then takes what is pending and says whether
// it concerns the file, and the owner looks at the file (FileLines::Refresh).
// Used from one thread.
#pragma once

#include <string>

namespace lines {

class FileWatcher {
public:
  // Throws std::runtime_error when the folder cannot be watched.
  explicit FileWatcher(const std::string& path);
  ~FileWatcher();
  FileWatcher(const FileWatcher&) = delete;
  FileWatcher& operator=(const FileWatcher&) = delete;

  // Readable when something happened; -1 where files cannot be watched.
  int Descriptor() const { return fd_; }
  // Takes every pending notice without waiting; true when one concerns the file.
  bool Drain();

private:
  void WatchFile();

  std::string path_;
  std::string name_;
  int fd_ = -1;
  int file_watch_ = -1;
};

} // namespace lines
