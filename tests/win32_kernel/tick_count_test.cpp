/*
 * Checks the tick counter. By default GetTickCount reports CLOCK_MONOTONIC milliseconds cut to 32
 * bits. An installed source replaces that clock until a null or empty source brings the default
 * back, and Sleep lasts at least as long as asked. The source is process-wide, so each test sets
 * it first instead of relying on the order the tests run in.
 */
#include <gtest/gtest.h>

#include <time.h>

#include <winbase.h>

#include "win32/kernel/tick_count.h"

namespace {

uint64_t MonotonicMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return uint64_t(ts.tv_sec) * 1000 + uint64_t(ts.tv_nsec) / 1000000;
}

TEST(TickCount, DefaultIsMonotonicClockTruncatedTo32Bits) {
  win32::SetTickCountSource(nullptr);
  DWORD expected = DWORD(MonotonicMs());
  DWORD got = GetTickCount();
  EXPECT_LE(DWORD(got - expected), 1000u); // unsigned difference stays right across a wrap
}

TEST(TickCount, InstalledSourceIsUsedAndEmptyRestoresDefault) {
  DWORD virtual_now = 0xFFFFFFF0u;
  win32::SetTickCountSource([&] { return virtual_now; });
  EXPECT_EQ(GetTickCount(), 0xFFFFFFF0u);
  DWORD before = GetTickCount();
  virtual_now += 0x20; // wraps past 2^32
  EXPECT_EQ(GetTickCount(), 0x10u);
  // The unsigned difference 0x10 - 0xFFFFFFF0 wraps back to 0x20, which is the time that passed.
  EXPECT_EQ(DWORD(GetTickCount() - before), 0x20u);

  win32::SetTickCountSource({});
  EXPECT_LE(DWORD(GetTickCount() - DWORD(MonotonicMs())), 1000u);
}

TEST(TickCount, SleepWaitsAtLeastTheTimeAsked) {
  win32::SetTickCountSource(nullptr);
  DWORD start = GetTickCount();
  Sleep(30);
  EXPECT_GE(DWORD(GetTickCount() - start), 30u);
}

} // namespace
