// Small file helpers for kernel tests.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

// Writes the bytes unchanged in binary mode, replacing any existing file.
inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Returns every byte of the file, or an empty string when it cannot be opened.
inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
