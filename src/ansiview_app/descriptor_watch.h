// What this build can wait for besides the window's own input: on Linux a stream is shown as
// it arrives and a file is followed, both through descriptors served by the message wait; on
// Windows there is neither, a stream is read to its end before the window opens and a file
// cannot be followed.
#pragma once

#include <string>
#include <windows.h>

// Streams shown as they arrive and files followed.
bool WatchesDescriptors();
// Posts `msg` to `window` whenever `fd` is readable (or at its end); `fd` -1 does nothing.
void WatchReadable(HWND window, int fd, UINT msg);
void StopWatching(HWND window, int fd);
// The message's descriptor reported an error or was closed, and is no longer watched.
bool WatchedDescriptorClosed(LPARAM lParam);
// A descriptor to read the FIFO at `path` from (waiting for its writer), or -1 when `path` names
// no FIFO.
int OpenFifo(const std::string& path);
// The lines of --help about what only this build has: its keys, and its options.
const char* WatchingKeysHelp();
const char* WatchingOptionsHelp();
