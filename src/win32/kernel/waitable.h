// Kernel objects a thread can wait on: each shows its signalled state as a descriptor that
// polls readable while the object is signalled, so a wait can watch them beside other sources.
#pragma once

#include <memory>

#include <windef.h>

#include "win32/kernel/handle_table.h"

namespace win32 {

class WaitableObject : public KernelObject {
public:
  // Readable while the object is signalled (and possibly a little after another thread has
  // taken the signal: TryTake is what decides).
  virtual int Descriptor() const = 0;
  // Takes the signal as a satisfied wait does (an auto-reset event resets); false when the
  // object is not signalled.
  virtual bool TryTake() = 0;
};

// The waitable object a handle names, or null (a closed handle, a mutex of ours...).
std::shared_ptr<WaitableObject> LookupWaitable(HANDLE handle);

} // namespace win32
