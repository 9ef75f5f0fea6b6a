/*
 * Keeps the last error per thread, so one thread's SetLastError never shows in another thread's
 * GetLastError.
 */
#include <winbase.h>

namespace {
thread_local DWORD t_last_error = ERROR_SUCCESS;
}

DWORD WINAPI GetLastError() {
  return t_last_error;
}

void WINAPI SetLastError(DWORD dwErrCode) {
  t_last_error = dwErrCode;
}
