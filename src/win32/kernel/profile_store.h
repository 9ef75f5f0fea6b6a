// Where a profile file really lives. A program installed where its user may not write (under
// /usr/bin, say) would otherwise fail to save its settings; such files are kept in a per-user
// store instead, the way the platform treats old programs that write into their own folder:
// $XDG_DATA_HOME/anketa/VirtualStore followed by the file's absolute path. Files in folders
// the user may write, and names whose folder does not exist, stay exactly where they are named.
#pragma once

#include <string>

namespace win32 {

// The store's copy of the file (a Unix path), or "" when the file is not redirected.
std::string StoredProfilePath(const std::string& path);

// Makes the folders that lead to a store path; false with errno set when it cannot.
bool MakeStoreFolders(const std::string& stored_path);

} // namespace win32
