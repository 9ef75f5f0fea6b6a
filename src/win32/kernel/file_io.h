// Whole-file reads and atomic replacement, shared by the profile, registry and wave code.
#pragma once

#include <string>
#include <string_view>

namespace win32 {

// Reads a Windows-style path: every '\' becomes '/'.
std::string ToUnixPath(std::string_view path);

enum class ReadStatus { kOk, kMissing, kFailed };

// Reads the whole file as bytes; refuses files larger than max_bytes (kFailed, errno EFBIG).
ReadStatus ReadWholeFile(const std::string& path, std::string* bytes,
                         size_t max_bytes = size_t(64) << 20);

// Replaces path with bytes through a temporary file in the same folder and a rename, so
// readers see either the old file or the new one. Keeps the old file's permission bits.
// On failure the old file is untouched, errno tells why, and false is returned.
bool ReplaceFileAtomically(const std::string& path, std::string_view bytes);

} // namespace win32
