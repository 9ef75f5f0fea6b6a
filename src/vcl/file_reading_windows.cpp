#include "vcl/file_reading.h"

#include <fcntl.h>
#include <io.h>

// The runtime opens files in text mode unless told: CR LF would become LF and Ctrl+Z would end
// the data, both of which the readers above handle themselves.
int OpenForReading(const std::string& Path) {
  return ::_open(Path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

int StandardInputForReading() {
  ::_setmode(0, _O_BINARY);
  return 0;
}
