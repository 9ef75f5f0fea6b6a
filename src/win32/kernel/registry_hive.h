// Registry hives read from REGEDIT4 text files, and where each root's file lives.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include <winreg.h>

namespace win32 {

struct RegistryValue {
  DWORD type = REG_NONE;
  std::string data; // raw bytes as RegQueryValueExA hands them out
};

// The keys of one root. Key paths and value names match without regard to case.
class RegistryHive {
public:
  // Reads the keys under root_name (e.g. "HKEY_LOCAL_MACHINE"); lines that do not parse,
  // and keys of other roots, are skipped.
  static RegistryHive Parse(std::string_view text, std::string_view root_name);

  // A key exists when it is listed or when a key below it is.
  bool HasKey(std::string_view path) const;
  // Values of a key, or null when it has none listed. The default value's name is "".
  const RegistryValue* FindValue(std::string_view path, std::string_view name) const;

  // Folds case and drops empty components: "A\\b\\" -> "a\\b".
  static std::string NormalizePath(std::string_view path);

private:
  std::map<std::string, std::map<std::string, RegistryValue>> keys_;
};

// Points a root (HKEY_LOCAL_MACHINE or HKEY_CURRENT_USER) at another hive file; an empty
// path restores the default: machine.reg beside the executable when there is one, else
// share/anketa/machine.reg under the prefix whose bin/ holds it (an installed tree); and
// $XDG_CONFIG_HOME/anketa/user.reg (or ~/.config/anketa/user.reg).
void SetRegistryHive(HKEY root, std::string path);
// The hive file of a root, or "" for a root without one.
std::string RegistryHivePath(HKEY root);

} // namespace win32
