// Files of the journal that only their user (or the group of a shared folder) can read.
//
// A folder that is group-writable and carries the set-group-ID bit is shared: a file made in
// it gets the folder's group and 0660. Anywhere else a file gets 0600, and folders made on
// the way 0700.
#pragma once

#include <string>

namespace journal {

// Makes the missing folders of the path, 0700 each, and the empty file at the end of it
// with the mode its folder calls for. A file already there is left as it is. Returns "" or
// the reason it failed.
std::string CreatePrivateFile(const std::string& path);

// Gives a file that SQLite made beside the journal (its -wal and -shm) the mode and group its
// folder calls for; a file that is not there is passed over.
std::string MakeCompanionPrivate(const std::string& path);

// The parent folder of a path ("." for a bare name).
std::string FolderOf(const std::string& path);

} // namespace journal
