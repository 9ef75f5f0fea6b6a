/*
 * Builds folder paths from environment variables, falling back to the password database and the
 * executable's own location; a relative value in HOME or an XDG variable is ignored rather than
 * used.
 */
#include "win32/kernel/user_folders.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

#include <winbase.h>

namespace win32 {

std::string HomeFolder() {
  const char* home = getenv("HOME");
  if (home && home[0] == '/') return home;
  passwd* pw = getpwuid(getuid());
  return pw && pw->pw_dir ? pw->pw_dir : "/";
}

std::string XdgFolder(const char* variable, const char* fallback) {
  const char* value = getenv(variable);
  if (value && value[0] == '/') return value;
  return HomeFolder() + "/" + fallback;
}

std::string ExecutableFolder() {
  char path[4096];
  DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
  // A result of sizeof path or more is taken as truncated, so the folder falls back to ".".
  if (n == 0 || n >= sizeof path) return ".";
  std::string s(path, n);
  size_t slash = s.rfind('/');
  // For example, "/opt/app/bin/tool" gives "/opt/app/bin".
  return slash == std::string::npos ? "." : s.substr(0, slash);
}

} // namespace win32
