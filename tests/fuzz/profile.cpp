// The profile (ini) reader and writer on any file and any request. Reading keeps the file as
// it is, line for line. Whatever the writer accepts reads back as written, and leaves every
// other setting of the file as it read before; what it refuses leaves the file untouched.
// A setting read through the settings class falls back to its default when it is no number.
#include <winbase.h>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "fuzz_support.h"
#include "vcl/inifiles.h"
#include "win32/kernel/ansi_case.h"
#include "win32/kernel/file_io.h"
#include "win32/kernel/profile_file.h"

namespace {

// The input: the file's bytes, then optionally NUL, section, NUL, key, NUL, value. A request
// that stops after the section erases the section; one that stops after the key deletes it.
struct Request {
  std::string file;
  std::optional<std::string> section, key, value;
};

Request Split(std::string_view bytes) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (parts.size() < 3) {
    size_t nul = bytes.find('\0', start);
    if (nul == std::string_view::npos) break;
    parts.emplace_back(bytes.substr(start, nul - start));
    start = nul + 1;
  }
  parts.emplace_back(
      bytes.substr(start, bytes.find('\0', start) - start)); // a C string ends at NUL
  Request r;
  r.file = parts[0];
  if (parts.size() == 1) {
    r.section = r.key = "SoundOn";
    r.value = "1";
    return r;
  }
  r.section = parts[1];
  if (parts.size() > 2) r.key = parts[2];
  if (parts.size() > 3) r.value = parts[3];
  return r;
}

// "a\0b\0\0" as the profile functions list names (the count leaves out the last NUL).
std::vector<std::string> Names(const std::string& list) {
  std::vector<std::string> names;
  for (size_t at = 0; at < list.size() && list[at] != '\0';) {
    size_t end = std::min(list.find('\0', at), list.size());
    names.push_back(list.substr(at, end - at));
    at = end + 1;
  }
  return names;
}

std::string Get(const char* section, const char* key, const std::string& path, size_t room) {
  std::string buffer(room, '\0');
  DWORD n =
      GetPrivateProfileStringA(section, key, "\x01none", buffer.data(), DWORD(room), path.c_str());
  buffer.resize(n);
  return buffer;
}

using Settings = std::map<std::pair<std::string, std::string>, std::string>;

// Every section, key and value that the functions list, as a program would walk them.
Settings ReadAll(const std::string& path, size_t room) {
  Settings all;
  for (const std::string& section : Names(Get(nullptr, nullptr, path, room)))
    for (const std::string& key : Names(Get(section.c_str(), nullptr, path, room)))
      all.try_emplace({section, key}, Get(section.c_str(), key.c_str(), path, room));
  return all;
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
    s.remove_suffix(1);
  return s;
}

bool Same(std::string_view a, std::string_view b) {
  return win32::EqualsIgnoringAnsiCase(Trimmed(a), Trimmed(b));
}

// Whether the request may change this setting: its own key, or any key of an erased section.
bool Touched(const Request& r, const std::pair<std::string, std::string>& setting) {
  if (!Same(setting.first, *r.section)) return false;
  return !r.key || Same(setting.second, *r.key);
}

void CheckLinesKept(const std::string& bytes) {
  if (win32::ProfileFile::Parse(bytes).Serialize() != bytes)
    Broken("ProfileFile: reading and writing back changed the file");
}

void CheckWrite(const Request& r) {
  const std::string path = Scratch().Write("settings.ini", r.file);
  const size_t room = r.file.size() + (r.value ? r.value->size() : 0) + 16;
  const Settings before = ReadAll(path, room);
  const char* key = r.key ? r.key->c_str() : nullptr;
  const char* value = r.value ? r.value->c_str() : nullptr;
  BOOL written = WritePrivateProfileStringA(r.section->c_str(), key, value, path.c_str());
  std::string after_bytes;
  win32::ReadWholeFile(path, &after_bytes);
  if (!written) {
    if (GetLastError() != ERROR_INVALID_PARAMETER) Broken("refused for a reason not its own");
    if (after_bytes != r.file) Broken("a refused write changed the file");
    return;
  }
  CheckLinesKept(after_bytes);
  const Settings after = ReadAll(path, room);
  for (const auto& [setting, old_value] : before) {
    if (Touched(r, setting)) continue;
    auto it = after.find(setting);
    if (it == after.end() || it->second != old_value)
      Broken("writing [" + *r.section + "] changed the setting [" + setting.first + "] " +
             setting.second);
  }
  if (value && Get(r.section->c_str(), key, path, room) != *r.value)
    Broken("[" + *r.section + "] " + *r.key + " did not read back as written");
}

// The settings class over the same file: a value that is no number gives the default.
void CheckSettingsClass(const Request& r) {
  TIniFile settings(Scratch().Write("settings.ini", r.file));
  const std::string key = r.key.value_or("SoundOn");
  settings.ReadString(*r.section, key, "");
  const int one = settings.ReadInteger(*r.section, key, 1);
  const int two = settings.ReadInteger(*r.section, key, 2);
  if (one != two && (one != 1 || two != 2))
    Broken("ReadInteger: neither the value nor the default");
  settings.ReadBool(*r.section, key, true);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Request r = Split(std::string_view(reinterpret_cast<const char*>(data), size));
  CheckLinesKept(r.file);
  CheckWrite(r);
  CheckSettingsClass(r);
  return 0;
}
