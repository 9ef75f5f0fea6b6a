// The suite on the system's own layer: one desktop for the whole run, so every test leaves
// it as it found it (DesktopTest destroys its windows).
#include <windows.h>

#include "conformance/conformance.h"

namespace conformance {

void PrepareDesktop() {}

bool OnWine() {
  static const bool wine = GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version");
  return wine;
}

std::string ScratchFolder() {
  static const std::string folder = [] {
    char temp[MAX_PATH];
    DWORD n = GetTempPathA(MAX_PATH, temp);
    std::string path = std::string(temp, n) + "anketa-conformance\\";
    CreateDirectoryA(path.c_str(), nullptr);
    return path;
  }();
  return folder;
}

void PrepareRegistry() {
  HKEY key, inner;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\AnketaConformance", 0, nullptr, 0,
                            KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const DWORD number = 0x12345678;
  const BYTE blob[] = {1, 2, 3};
  RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>("root"), 5);
  RegSetValueExA(key, "Text", 0, REG_SZ, reinterpret_cast<const BYTE*>("hello"), 6);
  RegSetValueExA(key, "Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4);
  RegSetValueExA(key, "Path", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>("%TEMP%\\x"), 9);
  RegSetValueExA(key, "Blob", 0, REG_BINARY, blob, 3);
  RegCreateKeyExA(key, "Inner", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &inner, nullptr);
  RegCloseKey(inner);
  RegCloseKey(key);
}

} // namespace conformance
