// A file's bytes read or written whole, as anketa --check and --fix take them.
#pragma once

#include <string>

// The whole file into `bytes`, or false and the reason it cannot be had in `why`. A regular
// file's room is taken at once, by its size, so that a large file is not copied as it grows.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& why);
bool WriteWholeFile(const std::string& path, const std::string& bytes);
