// TRegistry: reading keys and values of the system registry.
#pragma once

#include <string>

#include "vcl/component.h"
#include <windef.h>

enum TRegDataType { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary };

struct TRegDataInfo {
  TRegDataType RegData = rdUnknown;
  int DataSize = 0;
};

class TRegistry : public TObject {
public:
  TRegistry();
  explicit TRegistry(DWORD AAccess);
  ~TRegistry() override;

  HKEY RootKey() const { return FRootKey; }
  // Closes the open key first.
  void SetRootKey(HKEY Value);
  HKEY CurrentKey() const { return FCurrentKey; }
  const std::string& CurrentPath() const { return FCurrentPath; }
  DWORD Access() const { return FAccess; }

  // A path starting with "\" is taken from the root, any other from the open key.
  // Our registry is read from its hive files and never changes, so CanCreate cannot
  // make a missing key: the call then fails like any other open.
  bool OpenKey(const std::string& Key, bool CanCreate);
  bool OpenKeyReadOnly(const std::string& Key);
  bool KeyExists(const std::string& Key);
  void CloseKey();

  bool ValueExists(const std::string& Name);
  TRegDataType GetDataType(const std::string& Name);
  bool GetDataInfo(const std::string& Name, TRegDataInfo& Value);
  // -1 when the value does not exist.
  int GetDataSize(const std::string& Name);
  // A string or an expandable string (not expanded); a missing or empty value reads as "".
  // Any other type raises ERegistryException "Invalid data type for '<name>'".
  std::string ReadString(const std::string& Name);
  int ReadInteger(const std::string& Name);

private:
  bool Open(const std::string& Key, DWORD Access);
  HKEY FRootKey;
  HKEY FCurrentKey = nullptr;
  std::string FCurrentPath;
  DWORD FAccess;
};
