/*
 * Opens files read-only and close-on-exec; standard input needs no switch.
 */
#include "vcl/file_reading.h"

#include <fcntl.h>
#include <unistd.h>

int OpenForReading(const std::string& Path) {
  return ::open(Path.c_str(), O_RDONLY | O_CLOEXEC);
}

int StandardInputForReading() {
  return STDIN_FILENO;
}
