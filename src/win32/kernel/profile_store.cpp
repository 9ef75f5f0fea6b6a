#include "win32/kernel/profile_store.h"

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "win32/kernel/user_folders.h"

namespace win32 {

namespace fs = std::filesystem;

std::string StoredProfilePath(const std::string& path) {
  std::error_code ec;
  fs::path full = fs::absolute(path, ec).lexically_normal();
  if (ec || !full.has_filename()) return "";
  // Root passes folder permissions anyway; a read-only file system stops even root.
  if (access(full.parent_path().c_str(), W_OK | X_OK) == 0) return "";
  if (errno != EACCES && errno != EPERM && errno != EROFS) return "";
  fs::path store = fs::path(XdgFolder("XDG_DATA_HOME", ".local/share")) / "anketa/VirtualStore";
  return fs::path(store.string() + full.string()).lexically_normal().string();
}

bool MakeStoreFolders(const std::string& stored_path) {
  std::string folder = fs::path(stored_path).parent_path().string();
  // Each missing folder on the way is made private to the user, as the data home should be.
  for (size_t slash = 1; slash != std::string::npos;) {
    slash = folder.find('/', slash + 1);
    std::string step = folder.substr(0, slash);
    if (mkdir(step.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  struct stat st {};
  if (stat(folder.c_str(), &st) != 0) return false;
  if (!S_ISDIR(st.st_mode)) {
    errno = ENOTDIR;
    return false;
  }
  return true;
}

} // namespace win32
