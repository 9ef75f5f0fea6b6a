// Named mutexes as per-user locks: flock on a file in a directory only this user can enter.
#pragma once

#include <string>

#include <windef.h>

namespace win32 {

// Encodes a mutex name as a file name that stays inside the lock directory: bytes other
// than letters, digits, '-' and '_' become %XX, so "." ".." and "/" cannot appear.
std::string MutexFileName(const std::string& name);

// Opens the lock directory: $XDG_RUNTIME_DIR/anketa, or anketa-<uid> in the temporary
// folder. It is created with mode 0700 and refused when it is a link, is not ours or is
// open to others. Returns a directory descriptor, or -1 with *error set.
int OpenMutexDirectory(DWORD* error);

} // namespace win32
