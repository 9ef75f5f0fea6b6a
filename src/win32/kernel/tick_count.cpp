/*
 * GetTickCount copies the installed clock under the mutex and calls the copy after the lock is
 * released, so a slow clock never holds the mutex; with none installed it reads CLOCK_MONOTONIC.
 */
#include "win32/kernel/tick_count.h"

#include <mutex>
#include <time.h>

#include <winbase.h>

namespace win32 {
namespace {

std::mutex g_source_mutex;
std::function<DWORD()> g_source;

DWORD MonotonicMilliseconds() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  // Example: 5,000,000 s of uptime is 5,000,000,000 ms, which truncates to 705,032,704.
  uint64_t ms = uint64_t(ts.tv_sec) * 1000u + uint64_t(ts.tv_nsec) / 1000000u;
  return DWORD(ms); // wraps every 2^32 ms, as callers expect
}

} // namespace

void SetTickCountSource(std::function<DWORD()> source) {
  std::lock_guard<std::mutex> lock(g_source_mutex);
  g_source = std::move(source);
}

} // namespace win32

DWORD WINAPI GetTickCount() {
  std::function<DWORD()> source;
  {
    std::lock_guard<std::mutex> lock(win32::g_source_mutex);
    source = win32::g_source;
  }
  return source ? source() : win32::MonotonicMilliseconds();
}
