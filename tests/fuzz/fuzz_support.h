// What the fuzz targets share: a private folder for the files that a reader takes by path,
// and the way a target stops when the code under test breaks a promise.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

class ScratchFolder {
public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "anketa-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
      std::perror("mkdtemp");
      std::abort();
    }
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

  // Writes the bytes as the file `name` in the folder and returns its full path.
  std::string Write(const std::string& name, std::string_view bytes) const {
    std::string file = (path_ / name).string();
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
    return file;
  }

private:
  std::filesystem::path path_;
};

// The one scratch folder of the process.
inline const ScratchFolder& Scratch() {
  static ScratchFolder folder;
  return folder;
}

// The work the last input caused, in units the target counts: a test run counts its presses,
// since each press reads the whole file again. The cost check (support/cost_main.cpp) divides
// an input's time by it; an input that counts nothing is one unit.
inline size_t& WorkUnits() {
  static size_t units = 0;
  return units;
}

// Ends the run with a message when a promise of the code under test is broken.
[[noreturn]] inline void Broken(const std::string& what) {
  std::fprintf(stderr, "%s\n", what.c_str());
  std::abort();
}
