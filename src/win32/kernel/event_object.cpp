// Events over an eventfd: the descriptor holds a count while the event is signalled and is
// drained when it is reset, so poll() sees exactly the signalled state.
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>
#include <mutex>

#include <winbase.h>

#include "win32/kernel/waitable.h"

namespace win32 {

namespace {

class Event : public WaitableObject {
public:
  Event(int fd, bool manual_reset) : fd_(fd), manual_reset_(manual_reset) {}
  ~Event() override { close(fd_); }

  int Descriptor() const override { return fd_; }

  bool TryTake() override {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!signalled_) return false;
    if (!manual_reset_) ResetLocked();
    return true;
  }

  void Set() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (signalled_) return;
    signalled_ = true;
    std::uint64_t one = 1;
    [[maybe_unused]] ssize_t n = write(fd_, &one, sizeof one);
  }

  void Reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    ResetLocked();
  }

private:
  void ResetLocked() {
    if (!signalled_) return;
    signalled_ = false;
    std::uint64_t count = 0;
    [[maybe_unused]] ssize_t n = read(fd_, &count, sizeof count);
  }

  int fd_;
  bool manual_reset_;
  bool signalled_ = false;
  std::mutex mutex_;
};

// Runs `change` on the event a handle names; FALSE with ERROR_INVALID_HANDLE when it names none.
BOOL OnEvent(HANDLE handle, void (Event::*change)()) {
  auto event = std::dynamic_pointer_cast<Event>(LookupHandle(handle));
  if (!event) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  ((*event).*change)();
  return TRUE;
}

} // namespace

std::shared_ptr<WaitableObject> LookupWaitable(HANDLE handle) {
  return std::dynamic_pointer_cast<WaitableObject>(LookupHandle(handle));
}

} // namespace win32

using namespace win32;

HANDLE WINAPI CreateEventA(LPSECURITY_ATTRIBUTES, BOOL bManualReset, BOOL bInitialState,
                           LPCSTR lpName) {
  if (lpName && *lpName) {
    SetLastError(ERROR_INVALID_PARAMETER); // only unnamed events: nothing shares them
    return nullptr;
  }
  int fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (fd < 0) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  auto event = std::make_shared<Event>(fd, bManualReset != FALSE);
  if (bInitialState) event->Set();
  HANDLE h = AddHandle(event);
  if (!h)
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  else
    SetLastError(ERROR_SUCCESS);
  return h;
}

BOOL WINAPI SetEvent(HANDLE hEvent) {
  return OnEvent(hEvent, &Event::Set);
}

BOOL WINAPI ResetEvent(HANDLE hEvent) {
  return OnEvent(hEvent, &Event::Reset);
}

// Real time: this wait serves no messages, so it has nothing to do with a backend's clock.
DWORD WINAPI WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds) {
  auto object = LookupWaitable(hHandle);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
  }
  DWORD start = GetTickCount();
  for (;;) {
    if (object->TryTake()) return WAIT_OBJECT_0;
    int timeout = -1;
    if (dwMilliseconds != INFINITE) {
      DWORD spent = GetTickCount() - start;
      if (spent >= dwMilliseconds) return WAIT_TIMEOUT;
      timeout = static_cast<int>(dwMilliseconds - spent);
    }
    pollfd p{object->Descriptor(), POLLIN, 0};
    poll(&p, 1, timeout);
  }
}
