/*
 * Wraps the registry calls around one open key: the root chosen with SetRootKey, the handle opened
 * last and its path below the root. Opening replaces the held handle only on success, relative
 * paths resolve against the open key, and value reads query that key by name.
 */
#include "vcl/registry.h"

#include <vector>
#include <windows.h>

#include "vcl/exceptions.h"

// Access defaults to KEY_ALL_ACCESS; the root starts at HKEY_CURRENT_USER and no key is open.
TRegistry::TRegistry() : TRegistry(KEY_ALL_ACCESS) {}

TRegistry::TRegistry(DWORD AAccess) : FRootKey(HKEY_CURRENT_USER), FAccess(AAccess) {}

TRegistry::~TRegistry() {
  CloseKey();
}

void TRegistry::SetRootKey(HKEY Value) {
  // Setting the same root keeps the open key; a different root closes it, because its path
  // belonged to the old root.
  if (Value == FRootKey) return;
  CloseKey();
  FRootKey = Value;
}

void TRegistry::CloseKey() {
  if (FCurrentKey) RegCloseKey(FCurrentKey);
  FCurrentKey = nullptr;
  FCurrentPath.clear();
}

bool TRegistry::Open(const std::string& Key, DWORD Access) {
  // With "Software\A" open, "B" opens Software\A\B from the open key. "\Software\C" drops the
  // backslash and opens from the root. "" reopens the open key itself and keeps its path.
  bool relative = Key.empty() || Key[0] != '\\';
  std::string path = relative ? Key : Key.substr(1);
  HKEY base = relative && FCurrentKey ? FCurrentKey : FRootKey;
  HKEY result = nullptr;
  if (RegOpenKeyExA(base, path.c_str(), 0, Access, &result) != ERROR_SUCCESS) return false;
  std::string fullPath = relative && FCurrentKey && !FCurrentPath.empty()
                             ? (path.empty() ? FCurrentPath : FCurrentPath + "\\" + path)
                             : path;
  // The old key is closed only after the new open succeeded, because it may be the base just
  // opened from; a failed open leaves the old key and path in place.
  CloseKey();
  FCurrentKey = result;
  FCurrentPath = fullPath;
  return true;
}

bool TRegistry::OpenKey(const std::string& Key, bool CanCreate) {
  // CanCreate is not read, so a missing key fails as with OpenKeyReadOnly, only with the access
  // given to the constructor.
  return Open(Key, FAccess);
}

bool TRegistry::OpenKeyReadOnly(const std::string& Key) {
  return Open(Key, KEY_READ);
}

// Resolves the path as Open does but only probes it: the probe handle is closed at once and the
// open key is left as it was.
bool TRegistry::KeyExists(const std::string& Key) {
  bool relative = Key.empty() || Key[0] != '\\';
  HKEY base = relative && FCurrentKey ? FCurrentKey : FRootKey;
  HKEY result = nullptr;
  if (RegOpenKeyExA(base, relative ? Key.c_str() : Key.c_str() + 1, 0, KEY_READ, &result) !=
      ERROR_SUCCESS)
    return false;
  RegCloseKey(result);
  return true;
}

static TRegDataType DataTypeOf(DWORD type) {
  switch (type) {
  case REG_SZ:
    return rdString;
  case REG_EXPAND_SZ:
    return rdExpandString;
  case REG_DWORD:
    return rdInteger;
  case REG_BINARY:
    return rdBinary;
  default:
    return rdUnknown;
  }
}

bool TRegistry::GetDataInfo(const std::string& Name, TRegDataInfo& Value) {
  // Cleared first, so a failed query leaves rdUnknown and a size of 0.
  Value = TRegDataInfo();
  if (!FCurrentKey) return false;
  DWORD type = REG_NONE, size = 0;
  // A null data buffer asks only for the type and the byte size.
  if (RegQueryValueExA(FCurrentKey, Name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
    return false;
  Value.RegData = DataTypeOf(type);
  Value.DataSize = static_cast<int>(size);
  return true;
}

bool TRegistry::ValueExists(const std::string& Name) {
  TRegDataInfo info;
  return GetDataInfo(Name, info);
}

TRegDataType TRegistry::GetDataType(const std::string& Name) {
  TRegDataInfo info;
  GetDataInfo(Name, info);
  return info.RegData;
}

int TRegistry::GetDataSize(const std::string& Name) {
  TRegDataInfo info;
  return GetDataInfo(Name, info) ? info.DataSize : -1;
}

std::string TRegistry::ReadString(const std::string& Name) {
  int size = GetDataSize(Name);
  // A missing value (-1) or an empty one (0) returns "" before any type check.
  if (size <= 0) return "";
  // The extra zero byte ends the text even when the stored data carries no terminator.
  std::vector<char> buffer(size + 1, '\0');
  DWORD type = REG_NONE, got = static_cast<DWORD>(size);
  if (RegQueryValueExA(FCurrentKey, Name.c_str(), nullptr, &type,
                       reinterpret_cast<LPBYTE>(buffer.data()), &got) != ERROR_SUCCESS)
    throw ERegistryException(Format("Invalid data type for '%s'", Name.c_str()));
  if (type != REG_SZ && type != REG_EXPAND_SZ)
    throw ERegistryException(Format("Invalid data type for '%s'", Name.c_str()));
  // The stored text ends at its first zero byte.
  return std::string(buffer.data());
}

// Only REG_DWORD is accepted; the unsigned value is cast to int, so 0xFFFFFFFF reads as -1.
int TRegistry::ReadInteger(const std::string& Name) {
  DWORD type = REG_NONE, value = 0, size = sizeof value;
  if (!FCurrentKey ||
      RegQueryValueExA(FCurrentKey, Name.c_str(), nullptr, &type, reinterpret_cast<LPBYTE>(&value),
                       &size) != ERROR_SUCCESS ||
      type != REG_DWORD)
    throw ERegistryException(Format("Invalid data type for '%s'", Name.c_str()));
  return static_cast<int>(value);
}
