// What a message wait serves beside the queue and the display: descriptors that post a message
// when ready (AsyncSelectDescriptor), and messages posted from other threads, which reach the
// window system's thread through a lock and wake its wait through an eventfd.
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <unordered_set>

#include <descriptor_select.h>
#include <winbase.h>

#include "win32/user/window.h"

namespace win32 {

namespace {

// The only state another thread touches: its posts, the live handles they may address, and the
// descriptor that wakes the window system's wait.
class CrossThread {
public:
  // The owner is the thread that first calls Cross(), since the instance is a function-local
  // static. The eventfd is nonblocking, so the write in Post and the read in Take never stall.
  CrossThread()
      : owner_(std::this_thread::get_id()), wake_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

  bool OnOwner() const { return std::this_thread::get_id() == owner_; }
  int WakeDescriptor() const { return wake_; }

  // Other threads cannot read the window table, so Post checks handles against this set.
  void NoteLive(HWND hwnd, bool live) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (live)
      live_.insert(hwnd);
    else
      live_.erase(hwnd);
  }

  // Thread messages, with a null hwnd, are always accepted. waiting_ is set under the lock before
  // the write, so the owner's Take sees the message once it is woken.
  bool Post(const MSG& m) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (m.hwnd && !live_.count(m.hwnd)) return false;
      incoming_.push_back(m);
      waiting_.store(true, std::memory_order_release);
    }
    std::uint64_t one = 1;
    [[maybe_unused]] ssize_t n = write(wake_, &one, sizeof one);
    return true;
  }

  // Returns at once without the lock when nothing is waiting. Reading the eventfd empties its
  // counter, so the wait stops reporting it ready.
  std::vector<MSG> Take() {
    std::vector<MSG> taken;
    if (!waiting_.load(std::memory_order_acquire)) return taken;
    std::lock_guard<std::mutex> lock(mutex_);
    taken.swap(incoming_);
    waiting_.store(false, std::memory_order_relaxed);
    std::uint64_t count = 0;
    [[maybe_unused]] ssize_t n = read(wake_, &count, sizeof count);
    return taken;
  }

private:
  std::thread::id owner_;
  int wake_;
  std::mutex mutex_;
  std::unordered_set<HWND> live_;
  std::vector<MSG> incoming_;
  std::atomic<bool> waiting_{false};
};

CrossThread& Cross() {
  static CrossThread instance;
  return instance;
}

std::vector<DescriptorWatch>& Watches() {
  return WS().watches;
}

DescriptorWatch* WatchOf(int fd) {
  auto& w = Watches();
  auto it = std::find_if(w.begin(), w.end(), [fd](const DescriptorWatch& d) { return d.fd == fd; });
  return it == w.end() ? nullptr : &*it;
}

short PollEvents(LONG events) {
  short e = 0;
  if (events & DS_READ) e |= POLLIN;
  if (events & DS_WRITE) e |= POLLOUT;
  return e;
}

bool IsMessageOf(const DescriptorWatch& d, const MSG& m, WORD event) {
  return m.hwnd == d.hwnd && m.message == d.msg && m.wParam == static_cast<WPARAM>(d.fd) &&
         LOWORD(m.lParam) == event;
}

// The event's message is in the queue or being dispatched: another would say nothing new.
bool Outstanding(const DescriptorWatch& d, WORD event) {
  // dispatching and taken are bitmasks of the events whose message is being handled or has just
  // been removed from the queue.
  if ((d.dispatching | d.taken) & event) return true;
  const auto& q = WS().queue;
  return std::any_of(q.begin(), q.end(), [&](const MSG& m) { return IsMessageOf(d, m, event); });
}

// The events still worth waiting for.
short Wanted(const DescriptorWatch& d) {
  // Example: a watch for read and write with a read message still queued asks poll only for
  // POLLOUT. A result of 0 leaves the descriptor out of the poll.
  LONG open = 0;
  for (WORD event : {WORD{DS_READ}, WORD{DS_WRITE}})
    if ((d.events & event) && !Outstanding(d, event)) open |= event;
  return PollEvents(open);
}

} // namespace

bool OnWindowThread() {
  return Cross().OnOwner();
}

void NoteLiveWindow(HWND hwnd, bool live) {
  Cross().NoteLive(hwnd, live);
}

bool PostFromOtherThread(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  MSG m{};
  m.hwnd = hwnd;
  m.message = msg;
  m.wParam = wparam;
  m.lParam = lparam;
  return Cross().Post(m);
}

// Another thread's posts join the queue as if posted now; one to a window that died meanwhile
// is dropped, as it would have been refused.
bool TakePostsFromThreads() {
  std::vector<MSG> taken = Cross().Take();
  for (const MSG& m : taken)
    if (!m.hwnd || OwnWindow(m.hwnd)) Post(m.hwnd, m.message, m.wParam, m.lParam);
  return !taken.empty();
}

bool PostReadyDescriptors() {
  std::vector<pollfd> fds;
  std::vector<std::size_t> which;
  const auto& watches = Watches();
  for (std::size_t i = 0; i < watches.size(); ++i)
    if (short e = Wanted(watches[i])) {
      fds.push_back(pollfd{watches[i].fd, e, 0});
      which.push_back(i);
    }
  // Uses a zero timeout, so this only checks readiness and never blocks.
  if (fds.empty() || poll(fds.data(), fds.size(), 0) <= 0) return false;
  bool posted = false;
  std::vector<int> broken;
  for (std::size_t k = 0; k < fds.size(); ++k) {
    const DescriptorWatch& d = watches[which[k]];
    short r = fds[k].revents;
    bool failed = (r & (POLLERR | POLLNVAL)) != 0;
    auto post = [&](WORD event) {
      Post(d.hwnd, d.msg, static_cast<WPARAM>(d.fd), MAKELPARAM(event, failed ? 1 : 0));
      posted = true;
    };
    // POLLHUP counts as readable so that the reader sees the end of input. An error or invalid
    // descriptor posts both events with a high word of 1.
    if ((fds[k].events & POLLIN) && (r & (POLLIN | POLLHUP | POLLERR | POLLNVAL))) post(DS_READ);
    if ((fds[k].events & POLLOUT) && (r & (POLLOUT | POLLERR | POLLNVAL))) post(DS_WRITE);
    if (failed) broken.push_back(d.fd);
  }
  // A failed descriptor's watch is dropped after the loop, because removing it inside the loop
  // would change the vector that d refers into.
  for (int fd : broken)
    AsyncSelectDescriptor(nullptr, fd, 0, 0);
  return posted;
}

std::vector<pollfd> WaitDescriptors() {
  // The wake descriptor always comes first, so posts from other threads end the wait even when no
  // descriptor is watched.
  std::vector<pollfd> fds{pollfd{Cross().WakeDescriptor(), POLLIN, 0}};
  for (const DescriptorWatch& d : Watches())
    if (short e = Wanted(d)) fds.push_back(pollfd{d.fd, e, 0});
  return fds;
}

void ForgetWatchesOf(HWND hwnd) {
  auto& w = Watches();
  w.erase(std::remove_if(w.begin(), w.end(),
                         [hwnd](const DescriptorWatch& d) { return d.hwnd == hwnd; }),
          w.end());
}

void NoteTaken(const MSG& m) {
  for (DescriptorWatch& d : Watches()) {
    // taken is cleared on every watch and set, not OR-ed, for the match, so only the event of the
    // last message taken is remembered.
    d.taken = 0;
    for (WORD event : {WORD{DS_READ}, WORD{DS_WRITE}})
      if (IsMessageOf(d, m, event)) d.taken = event;
  }
}

// Marks the message's event as dispatching for the object's lifetime, so that no duplicate is
// posted while the handler runs.
DispatchNote::DispatchNote(const MSG& m) : fd_(-1) {
  for (const DescriptorWatch& d : Watches())
    for (WORD event : {WORD{DS_READ}, WORD{DS_WRITE}})
      if (IsMessageOf(d, m, event)) {
        fd_ = d.fd;
        event_ = event;
        WatchOf(fd_)->dispatching |= event;
        return;
      }
}

DispatchNote::~DispatchNote() {
  if (fd_ < 0) return;
  // The watch is found again by fd because the handler may have changed or removed watches, which
  // moves the vector's elements.
  if (DescriptorWatch* d = WatchOf(fd_)) {
    d->dispatching &= ~event_;
    d->taken &= ~event_;
  }
}

} // namespace win32

using namespace win32;

BOOL WINAPI AsyncSelectDescriptor(HWND hwnd, int fd, UINT msg, LONG events) {
  auto& w = Watches();
  // Any existing watch for the descriptor is removed first. Events 0 stops watching, and invalid
  // arguments fail only after that removal.
  w.erase(std::remove_if(w.begin(), w.end(), [fd](const DescriptorWatch& d) { return d.fd == fd; }),
          w.end());
  if (events == 0) return TRUE;
  if (fd < 0 || !OwnWindow(hwnd)) {
    SetLastError(fd < 0 ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // Only the DS_READ and DS_WRITE bits are kept.
  w.push_back(DescriptorWatch{hwnd, fd, msg, events & (DS_READ | DS_WRITE), 0});
  return TRUE;
}
