// The replaced operator new and delete of failing_allocation.h. Each block carries its size in
// a header in front of it, so that the bytes held can be counted when it is freed. Plain
// counters: the tests that arm a failure run on one thread.
#include "support/failing_allocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace failing_allocation {
namespace {

std::atomic<long> countdown{-1}; // allocations until the failing one; -1 unarmed
std::atomic<bool> failed{false};
std::atomic<long> blocks{0};
std::atomic<long> made{0};
std::atomic<std::size_t> bytes{0};
std::atomic<std::size_t> peak{0};

// Room in front of each block for its size, keeping the strictest fundamental alignment.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* Allocate(std::size_t size) {
  long left = countdown.load(std::memory_order_relaxed);
  if (left >= 0) {
    countdown.store(left - 1, std::memory_order_relaxed);
    if (left == 0) {
      failed = true;
      return nullptr;
    }
  }
  void* raw = std::malloc(size + kHeader);
  if (!raw) return nullptr;
  *static_cast<std::size_t*>(raw) = size;
  ++blocks;
  ++made;
  std::size_t now = bytes += size;
  for (std::size_t seen = peak.load(); now > seen && !peak.compare_exchange_weak(seen, now);) {
  }
  return static_cast<char*>(raw) + kHeader;
}

void Free(void* p) noexcept {
  if (!p) return;
  void* raw = static_cast<char*>(p) - kHeader;
  bytes -= *static_cast<std::size_t*>(raw);
  --blocks;
  std::free(raw);
}

} // namespace

void Arm(long after) {
  failed = false;
  countdown = after < 0 ? 0 : after;
}

bool Disarm() {
  countdown = -1;
  return failed.exchange(false);
}

long BlocksHeld() {
  return blocks;
}
long Allocations() {
  return made;
}
std::size_t BytesHeld() {
  return bytes;
}
std::size_t PeakBytes() {
  return peak;
}
void ResetPeak() {
  peak = bytes.load();
}

} // namespace failing_allocation

// Over-aligned allocations keep the library's own operators: nothing here asks for them.
void* operator new(std::size_t size) {
  if (void* p = failing_allocation::Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = failing_allocation::Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return failing_allocation::Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return failing_allocation::Allocate(size);
}
void operator delete(void* p) noexcept {
  failing_allocation::Free(p);
}
void operator delete[](void* p) noexcept {
  failing_allocation::Free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  failing_allocation::Free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  failing_allocation::Free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  failing_allocation::Free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  failing_allocation::Free(p);
}
