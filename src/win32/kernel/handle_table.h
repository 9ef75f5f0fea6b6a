// Kernel object handles: opaque HANDLE values mapped to shared objects.
#pragma once

#include <memory>

#include <windef.h>

namespace win32 {

// Base of everything a HANDLE can name; the object dies with its last handle.
class KernelObject {
public:
  virtual ~KernelObject() = default;
};

HANDLE AddHandle(std::shared_ptr<KernelObject> object);
std::shared_ptr<KernelObject> LookupHandle(HANDLE handle);
// Forgets the handle; false when it names nothing.
bool RemoveHandle(HANDLE handle);

} // namespace win32
