// A private folder for the files a test writes, gone with the test.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lines_test {

class ScratchDir {
public:
  // mkdtemp fills in the X's in place, so the pattern must be a writable string; failure throws.
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lines-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("no scratch folder: " + pattern);
    path_ = pattern;
  }
  ~ScratchDir() {
    // Errors are ignored because a destructor must not throw.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
  std::filesystem::path path_;
};

inline void WriteFile(const std::string& path, std::string_view bytes) {
  // trunc replaces what was there; binary mode keeps CR bytes as given.
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
}

inline void AppendFile(const std::string& path, std::string_view bytes) {
  // app adds to the end, making a file if missing.
  std::ofstream(path, std::ios::binary | std::ios::app).write(bytes.data(), bytes.size());
}

} // namespace lines_test
