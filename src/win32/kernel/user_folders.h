// The folders the desktop's conventions give each user, and the program's own folder.
#pragma once

#include <string>

namespace win32 {

// $HOME, or the home folder the password database names when $HOME is unset or relative.
std::string HomeFolder();
// The folder an XDG variable names when it holds an absolute path, else HOME/fallback:
// ("XDG_CONFIG_HOME", ".config"), ("XDG_DATA_HOME", ".local/share").
std::string XdgFolder(const char* variable, const char* fallback);
// The folder that holds the running executable, or "." when it cannot be told.
std::string ExecutableFolder();

} // namespace win32
