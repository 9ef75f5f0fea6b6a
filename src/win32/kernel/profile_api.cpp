// The Win32 profile functions over ProfileFile; a file in a folder the user may not write is
// read and written in the per-user store (profile_store.h).
#include <cerrno>
#include <cstring>
#include <mutex>

#include <winbase.h>

#include "win32/kernel/file_io.h"
#include "win32/kernel/profile_file.h"
#include "win32/kernel/profile_store.h"

namespace win32 {
namespace {

// Serialises read-modify-write cycles of this process.
std::mutex g_profile_mutex;

DWORD ErrnoToError(int err) {
  switch (err) {
  case ENOENT:
  case ENOTDIR:
    return ERROR_PATH_NOT_FOUND;
  case ENAMETOOLONG:
    return ERROR_FILENAME_EXCED_RANGE;
  case ENOSPC:
  case EIO:
    return ERROR_WRITE_FAULT;
  default:
    return ERROR_ACCESS_DENIED;
  }
}

// Copies text into a buffer of size bytes, cutting it to fit; returns the length copied.
DWORD CopyTruncated(std::string_view text, LPSTR out, DWORD size) {
  size_t n = text.size() < size - 1 ? text.size() : size - 1;
  memcpy(out, text.data(), n);
  out[n] = '\0';
  return DWORD(n);
}

// Writes "a\0b\0\0". A list that does not fit is cut, still ends with two zeros, and
// reports size - 2, the classic sign of a short buffer.
DWORD CopyList(const std::vector<std::string>& items, LPSTR out, DWORD size) {
  std::string list;
  for (const std::string& item : items)
    list.append(item).push_back('\0');
  if (list.size() + 1 <= size) {
    memcpy(out, list.data(), list.size());
    out[list.size()] = '\0';
    return DWORD(list.size());
  }
  if (size < 2) {
    out[0] = '\0';
    return 0;
  }
  memcpy(out, list.data(), size - 2);
  out[size - 2] = '\0';
  out[size - 1] = '\0';
  return size - 2;
}

std::string_view TrimDefault(LPCSTR text) {
  std::string_view v = text ? text : "";
  while (!v.empty() && (v.back() == ' ' || v.back() == '\t'))
    v.remove_suffix(1);
  return v;
}

// Reads the profile file: a redirected file from the store when it has a copy there.
ReadStatus ReadProfile(const std::string& path, std::string* bytes) {
  std::string stored = StoredProfilePath(path);
  ReadStatus status = stored.empty() ? ReadStatus::kMissing : ReadWholeFile(stored, bytes);
  return status == ReadStatus::kMissing ? ReadWholeFile(path, bytes) : status;
}

} // namespace
} // namespace win32

DWORD WINAPI GetPrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault,
                                      LPSTR lpReturnedString, DWORD nSize, LPCSTR lpFileName) {
  using namespace win32;
  if (!lpReturnedString || nSize == 0) return 0;
  std::string bytes;
  ReadStatus status = ReadStatus::kMissing;
  if (lpFileName && *lpFileName) {
    std::lock_guard<std::mutex> lock(g_profile_mutex);
    status = ReadProfile(ToUnixPath(lpFileName), &bytes);
  }
  ProfileFile file = ProfileFile::Parse(bytes);
  SetLastError(status == ReadStatus::kOk ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND);
  if (!lpAppName) return CopyList(file.SectionNames(), lpReturnedString, nSize);
  if (!lpKeyName) return CopyList(file.KeyNames(lpAppName), lpReturnedString, nSize);
  std::optional<std::string> value = file.Get(lpAppName, lpKeyName);
  if (!value) return CopyTruncated(TrimDefault(lpDefault), lpReturnedString, nSize);
  return CopyTruncated(*value, lpReturnedString, nSize);
}

UINT WINAPI GetPrivateProfileIntA(LPCSTR lpAppName, LPCSTR lpKeyName, INT nDefault,
                                  LPCSTR lpFileName) {
  char buf[256];
  if (!lpAppName || !lpKeyName) return UINT(nDefault);
  if (GetPrivateProfileStringA(lpAppName, lpKeyName, "", buf, sizeof buf, lpFileName) == 0)
    return UINT(nDefault);
  // Leading digits count ("12abc" is 12); a "0x" prefix reads hex; no digits reads 0.
  const char* p = buf;
  while (*p == ' ' || *p == '\t')
    ++p;
  bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  unsigned base = 10;
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    base = 16;
    p += 2;
  }
  UINT value = 0;
  for (;; ++p) {
    unsigned digit;
    if (*p >= '0' && *p <= '9')
      digit = unsigned(*p - '0');
    else if (base == 16 && *p >= 'a' && *p <= 'f')
      digit = unsigned(*p - 'a' + 10);
    else if (base == 16 && *p >= 'A' && *p <= 'F')
      digit = unsigned(*p - 'A' + 10);
    else
      break;
    value = value * base + digit;
  }
  return negative ? UINT(0) - value : value;
}

BOOL WINAPI WritePrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString,
                                       LPCSTR lpFileName) {
  using namespace win32;
  // All three null asks to flush a cache; nothing is cached here.
  if (!lpAppName && !lpKeyName && !lpString) return TRUE;
  if (!lpAppName || !lpFileName || !*lpFileName || !ProfileFile::CanHoldSection(lpAppName) ||
      (lpKeyName && !ProfileFile::CanHoldKey(lpKeyName)) ||
      (lpString && !ProfileFile::CanHoldValue(lpString))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string path = ToUnixPath(lpFileName);
  std::lock_guard<std::mutex> lock(g_profile_mutex);
  std::string stored = StoredProfilePath(path);
  std::string bytes;
  // A file that exists but cannot be read must not be replaced by our partial view of it.
  // A redirected file's first write starts from the original, keeping what it held.
  if ((!stored.empty() && !MakeStoreFolders(stored)) ||
      ReadProfile(path, &bytes) == ReadStatus::kFailed) {
    SetLastError(ErrnoToError(errno));
    return FALSE;
  }
  ProfileFile file = ProfileFile::Parse(bytes);
  if (!lpKeyName)
    file.RemoveSection(lpAppName);
  else if (!lpString)
    file.RemoveKey(lpAppName, lpKeyName);
  else
    file.Set(lpAppName, lpKeyName, lpString);
  if (!ReplaceFileAtomically(stored.empty() ? path : stored, file.Serialize())) {
    SetLastError(ErrnoToError(errno));
    return FALSE;
  }
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}
