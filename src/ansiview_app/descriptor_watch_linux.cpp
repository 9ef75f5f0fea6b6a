/*
 * Linux side of descriptor watching. A descriptor is handed to the message wait with
 * AsyncSelectDescriptor, which posts the given message to the window when the descriptor turns
 * readable, and the watch is undone the same way.
 */
#include <descriptor_select.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ansiview_app/descriptor_watch.h"

bool WatchesDescriptors() {
  return true;
}

void WatchReadable(HWND window, int fd, UINT msg) {
  if (fd >= 0) AsyncSelectDescriptor(window, fd, msg, DS_READ);
}

void StopWatching(HWND window, int fd) {
  // No message and no events end the watch of fd.
  if (fd >= 0) AsyncSelectDescriptor(window, fd, 0, 0);
}

bool WatchedDescriptorClosed(LPARAM lParam) {
  return DSGETSELECTERROR(lParam) != 0;
}

int OpenFifo(const std::string& path) {
  struct stat info {};
  // A missing path or one that is not a FIFO gives -1 at once, without opening anything.
  if (::stat(path.c_str(), &info) != 0 || !S_ISFIFO(info.st_mode)) return -1;
  return ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

const char* WatchingKeysHelp() {
  return R"(  Shift+F          follow the file as it grows, is truncated or replaced (on and off)
  Ctrl+R           regular expressions (PCRE2) in the find field on and off
)";
}

const char* WatchingOptionsHelp() {
  return R"(  -f, --follow     start following FILE, like tail -F, with the view at its end
)";
}
