// The REGEDIT4 hive reader on any bytes, through the registry functions and the registry
// class as the program reads its media folder: keys and values that answer consistently, and
// only the errors those interfaces define.
#include <winreg.h>

#include "fuzz_support.h"
#include "vcl/exceptions.h"
#include "vcl/registry.h"
#include "win32/kernel/registry_hive.h"

namespace {

constexpr char kMediaKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";

// The key names of the section headers, with the root's prefix taken off.
std::vector<std::string> ListedKeys(std::string_view text) {
  static constexpr std::string_view kRoot = "[HKEY_LOCAL_MACHINE\\";
  std::vector<std::string> keys;
  for (size_t at = text.find(kRoot); at != std::string_view::npos && keys.size() < 16;
       at = text.find(kRoot, at + 1)) {
    size_t end = text.find_first_of("]\r\n", at);
    if (end == std::string_view::npos || text[end] != ']') continue;
    keys.emplace_back(text.substr(at + kRoot.size(), end - at - kRoot.size()));
  }
  keys.emplace_back(kMediaKey);
  return keys;
}

// A value read the two-step way (size, then data) and through a buffer too small for it.
void CheckValue(HKEY key, const char* name) {
  DWORD type = 0, size = 0;
  LONG status = RegQueryValueExA(key, name, nullptr, &type, nullptr, &size);
  if (status == ERROR_FILE_NOT_FOUND) return;
  if (status != ERROR_SUCCESS) Broken("RegQueryValueExA: unexpected status");
  std::string data(size, '\0');
  DWORD got = size;
  if (RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<LPBYTE>(data.data()), &got) !=
          ERROR_SUCCESS ||
      got != size)
    Broken("RegQueryValueExA: the value's size changed between two reads");
  if (size == 0) return;
  DWORD small = size - 1;
  if (RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<LPBYTE>(data.data()),
                       &small) != ERROR_MORE_DATA ||
      small != size)
    Broken("RegQueryValueExA: a short buffer did not ask for more");
}

void CheckKeys(std::string_view text) {
  for (const std::string& path : ListedKeys(text)) {
    HKEY key = nullptr;
    LONG status = RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key);
    if (status == ERROR_FILE_NOT_FOUND || status == ERROR_BAD_PATHNAME) continue;
    if (status != ERROR_SUCCESS) Broken("RegOpenKeyExA: unexpected status");
    CheckValue(key, "MediaPath");
    CheckValue(key, "");
    RegCloseKey(key);
  }
}

// As the main window reads its media folder: a value of another type is the one error.
void CheckMediaScratch() {
  TRegistry registry;
  registry.SetRootKey(HKEY_LOCAL_MACHINE);
  if (!registry.OpenKeyReadOnly(kMediaKey)) return;
  try {
    registry.ReadString("MediaPath");
  } catch (const ERegistryException&) {
  }
  registry.CloseKey();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  win32::SetRegistryHive(HKEY_LOCAL_MACHINE, (Scratch().Path() / "machine.reg").string());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  Scratch().Write("machine.reg", text);
  CheckKeys(text);
  CheckMediaScratch();
  return 0;
}
