// The Win32 registry functions over the hive files. Each open reads the hive afresh and
// keeps the key's values, so a handle sees the file as it was when the key was opened.
#include <cstring>
#include <memory>
#include <mutex>

#include <winreg.h>

#include "win32/kernel/file_io.h"
#include "win32/kernel/registry_hive.h"

namespace win32 {
namespace {

struct OpenKey {
  HKEY root;
  std::string path;
  RegistryHive hive;
};

std::mutex g_keys_mutex;
std::map<uintptr_t, std::shared_ptr<OpenKey>> g_keys;
uintptr_t g_next_key = 0x10000;

const char* RootName(HKEY root) {
  if (root == HKEY_LOCAL_MACHINE) return "HKEY_LOCAL_MACHINE";
  if (root == HKEY_CURRENT_USER) return "HKEY_CURRENT_USER";
  if (root == HKEY_CLASSES_ROOT) return "HKEY_CLASSES_ROOT";
  if (root == HKEY_USERS) return "HKEY_USERS";
  return nullptr;
}

RegistryHive LoadHive(HKEY root) {
  std::string path = RegistryHivePath(root);
  std::string bytes;
  // A missing or unreadable hive is an empty one: every key is then not found.
  if (path.empty() || ReadWholeFile(path, &bytes) != ReadStatus::kOk) bytes.clear();
  return RegistryHive::Parse(bytes, RootName(root));
}

// The open key that hKey names: a root opens on the spot, others come from the table.
std::shared_ptr<OpenKey> Resolve(HKEY hKey) {
  if (RootName(hKey)) return std::make_shared<OpenKey>(OpenKey{hKey, "", LoadHive(hKey)});
  std::lock_guard<std::mutex> lock(g_keys_mutex);
  auto it = g_keys.find(reinterpret_cast<uintptr_t>(hKey));
  return it == g_keys.end() ? nullptr : it->second;
}

} // namespace
} // namespace win32

LONG WINAPI RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD ulOptions, REGSAM samDesired,
                          PHKEY phkResult) {
  using namespace win32;
  if (!phkResult) return ERROR_INVALID_PARAMETER;
  *phkResult = nullptr;
  std::shared_ptr<OpenKey> parent = Resolve(hKey);
  if (!parent) return ERROR_INVALID_HANDLE;
  std::string sub = lpSubKey ? lpSubKey : "";
  if (!sub.empty() && sub.front() == '\\') return ERROR_BAD_PATHNAME;
  std::string path = parent->path.empty() ? sub : parent->path + "\\" + sub;
  auto key = std::make_shared<OpenKey>(OpenKey{parent->root, path, LoadHive(parent->root)});
  if (!key->hive.HasKey(path)) return ERROR_FILE_NOT_FOUND;
  std::lock_guard<std::mutex> lock(g_keys_mutex);
  uintptr_t id = g_next_key;
  g_next_key += 4;
  g_keys[id] = std::move(key);
  *phkResult = reinterpret_cast<HKEY>(id);
  return ERROR_SUCCESS;
}

LONG WINAPI RegQueryValueExA(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType,
                             LPBYTE lpData, LPDWORD lpcbData) {
  using namespace win32;
  if (lpReserved || (lpData && !lpcbData)) return ERROR_INVALID_PARAMETER;
  std::shared_ptr<OpenKey> key = Resolve(hKey);
  if (!key) return ERROR_INVALID_HANDLE;
  const RegistryValue* value = key->hive.FindValue(key->path, lpValueName ? lpValueName : "");
  if (!value) return ERROR_FILE_NOT_FOUND;
  if (lpType) *lpType = value->type;
  DWORD size = DWORD(value->data.size());
  if (!lpcbData) return ERROR_SUCCESS;
  if (lpData && *lpcbData < size) {
    *lpcbData = size;
    return ERROR_MORE_DATA;
  }
  if (lpData) memcpy(lpData, value->data.data(), size);
  *lpcbData = size;
  return ERROR_SUCCESS;
}

LONG WINAPI RegCloseKey(HKEY hKey) {
  using namespace win32;
  if (RootName(hKey)) return ERROR_SUCCESS;
  std::lock_guard<std::mutex> lock(g_keys_mutex);
  return g_keys.erase(reinterpret_cast<uintptr_t>(hKey)) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}
