// Files read as raw bytes through the C runtime's descriptors (read, fstat and close work on
// them on both systems): no line ends or end-of-file marks are translated, and no program
// started later inherits them.
#pragma once

#include <string>

// The descriptor of the file at Path (bytes of the system's code page), or -1 with errno set.
int OpenForReading(const std::string& Path);
// The descriptor of standard input, switched to raw bytes where the system translates them.
int StandardInputForReading();
