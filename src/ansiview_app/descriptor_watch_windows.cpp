/*
 * Windows side of descriptor watching: nothing can be watched, so every call does nothing or
 * returns false, -1 or no help text.
 */
#include "ansiview_app/descriptor_watch.h"

bool WatchesDescriptors() {
  return false;
}

void WatchReadable(HWND, int, UINT) {}

void StopWatching(HWND, int) {}

bool WatchedDescriptorClosed(LPARAM) {
  return false;
}

int OpenFifo(const std::string&) {
  return -1;
}

const char* WatchingKeysHelp() {
  return "";
}

const char* WatchingOptionsHelp() {
  return "";
}
