/*
 * Maps handle values to kernel objects through one global slot vector guarded by a mutex.
 * AddHandle reuses the first empty slot before growing the vector. Each removal bumps the slot's
 * generation, so older handle values for that slot stop decoding.
 */
#include "win32/kernel/handle_table.h"

#include <mutex>
#include <vector>

#include <winbase.h>

namespace win32 {
namespace {

// A handle value carries its slot and the slot's generation, so a stale handle to a
// reused slot is refused instead of naming the new object.
constexpr uintptr_t kSlotBits = 16;
constexpr uintptr_t kSlotMask = (uintptr_t(1) << kSlotBits) - 1;

struct Slot {
  std::shared_ptr<KernelObject> object;
  uintptr_t generation = 1;
};

std::mutex g_mutex;
std::vector<Slot> g_slots;

HANDLE Encode(size_t index, uintptr_t generation) {
  // The index is stored plus one and the whole value is shifted left by 2, so no handle is 0 and
  // its low two bits are clear; slot 0 with generation 1 gives ((1 << 16) | 1) << 2 = 0x40004.
  return reinterpret_cast<HANDLE>(((generation << kSlotBits) | (index + 1)) << 2);
}

Slot* Decode(HANDLE handle) {
  uintptr_t value = reinterpret_cast<uintptr_t>(handle);
  // Rejects null and any value with its low bits set, which Encode never produces.
  if (value == 0 || (value & 3) != 0) return nullptr;
  value >>= 2;
  uintptr_t index = (value & kSlotMask);
  if (index == 0 || index > g_slots.size()) return nullptr;
  Slot& slot = g_slots[index - 1];
  if (!slot.object || slot.generation != (value >> kSlotBits)) return nullptr;
  return &slot;
}

} // namespace

HANDLE AddHandle(std::shared_ptr<KernelObject> object) {
  std::lock_guard<std::mutex> lock(g_mutex);
  for (size_t i = 0; i < g_slots.size(); ++i) {
    if (!g_slots[i].object) {
      g_slots[i].object = std::move(object);
      return Encode(i, g_slots[i].generation);
    }
  }
  // At most kSlotMask (65535) slots, because index + 1 must fit in the 16 slot bits.
  if (g_slots.size() >= kSlotMask) return nullptr;
  g_slots.push_back(Slot{std::move(object), 1});
  return Encode(g_slots.size() - 1, 1);
}

std::shared_ptr<KernelObject> LookupHandle(HANDLE handle) {
  std::lock_guard<std::mutex> lock(g_mutex);
  Slot* slot = Decode(handle);
  return slot ? slot->object : nullptr;
}

bool RemoveHandle(HANDLE handle) {
  // Declared before the lock guard, so it is destroyed after the guard releases and the object's
  // destructor runs with the table unlocked.
  std::shared_ptr<KernelObject> doomed; // destroyed outside the lock
  std::lock_guard<std::mutex> lock(g_mutex);
  Slot* slot = Decode(handle);
  if (!slot) return false;
  doomed = std::move(slot->object);
  slot->object.reset();
  // The generation wraps within the bits left above the slot bits and the 2-bit shift, and skips
  // 0.
  slot->generation = (slot->generation + 1) & (~uintptr_t(0) >> (kSlotBits + 2));
  if (slot->generation == 0) slot->generation = 1;
  return true;
}

} // namespace win32

BOOL WINAPI CloseHandle(HANDLE hObject) {
  if (!win32::RemoveHandle(hObject)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}
