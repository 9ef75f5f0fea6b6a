// What the program plays, caught without a sound card: ALSA's own configuration sends the
// default output to a file in the program's folder, to compare with the cue files. Each open
// of the output starts the file afresh, so it holds the last cue played.
#pragma once

#include <filesystem>
#include <string>

#include "e2e/app_process.h"

namespace e2e {

// The whole contents of a file; empty when it cannot be read.
std::string FileBytes(const std::filesystem::path& path);

class CueCapture {
public:
  // Points the next starts of the program at the file.
  explicit CueCapture(AppProcess& app);
  // Waits until the last cue played is this one of resources/sounds.
  bool Played(const char* cue);
  // Forgets what was played, so the next cue can be told from the last.
  void Forget();

private:
  std::filesystem::path played_;
};

} // namespace e2e
