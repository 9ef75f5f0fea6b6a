#include "support/program_lifetime.h"

#include <winbase.h>

#include <vector>

namespace {

std::vector<HANDLE>& Held() {
  static std::vector<HANDLE> handles;
  return handles;
}

} // namespace

// The linker sends every call of CreateMutexA here, and the real one is reached by __real_.
extern "C" HANDLE __real__Z12CreateMutexAP20_SECURITY_ATTRIBUTESiPKc(LPSECURITY_ATTRIBUTES, BOOL,
                                                                     LPCSTR);
extern "C" HANDLE
__wrap__Z12CreateMutexAP20_SECURITY_ATTRIBUTESiPKc(LPSECURITY_ATTRIBUTES attributes, BOOL owner,
                                                   LPCSTR name) {
  HANDLE h = __real__Z12CreateMutexAP20_SECURITY_ATTRIBUTESiPKc(attributes, owner, name);
  DWORD error = GetLastError();
  if (h) Held().push_back(h);
  SetLastError(error);
  return h;
}

void ReleaseProgramHandles() {
  for (HANDLE h : Held())
    CloseHandle(h);
  Held().clear();
}
