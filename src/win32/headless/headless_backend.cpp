#include "win32/headless/headless_backend.h"

#include <poll.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

#include "win32/core/pixel_move.h"

namespace headless {

using win32::ForeignId;
using win32::SurfaceId;

SurfaceId HeadlessBackend::CreateSurface(const RECT& rect, const win32::SurfaceInfo& info) {
  SurfaceId id = next_surface_++;
  SurfaceCopy& s = surfaces_[id];
  s.info = info;
  MoveSurface(id, rect);
  z_order_.insert(z_order_.begin(), id);
  return id;
}

void HeadlessBackend::DestroySurface(SurfaceId id) {
  surfaces_.erase(id);
  z_order_.erase(std::remove(z_order_.begin(), z_order_.end(), id), z_order_.end());
  if (active_ == id) active_ = 0;
}

void HeadlessBackend::MoveSurface(SurfaceId id, const RECT& rect) {
  auto it = surfaces_.find(id);
  if (it == surfaces_.end()) return;
  SurfaceCopy& s = it->second;
  int w = std::max<int>(0, rect.right - rect.left), h = std::max<int>(0, rect.bottom - rect.top);
  if (w != s.width || h != s.height) {
    s.pixels.assign(static_cast<std::size_t>(w) * h, 0);
    s.width = w;
    s.height = h;
  }
  s.rect = rect;
}

void HeadlessBackend::ShowSurface(SurfaceId id, bool visible) {
  if (auto it = surfaces_.find(id); it != surfaces_.end()) it->second.visible = visible;
}

void HeadlessBackend::RaiseSurface(SurfaceId id) {
  if (!surfaces_.count(id)) return;
  z_order_.erase(std::remove(z_order_.begin(), z_order_.end(), id), z_order_.end());
  z_order_.insert(z_order_.begin(), id);
}

void HeadlessBackend::SetSurfaceInfo(SurfaceId id, const win32::SurfaceInfo& info) {
  if (auto it = surfaces_.find(id); it != surfaces_.end()) it->second.info = info;
}

void HeadlessBackend::Present(SurfaceId id, const win32::PixelBuffer& pixels,
                              const win32::Region& dirty) {
  auto it = surfaces_.find(id);
  if (it == surfaces_.end()) return;
  SurfaceCopy& s = it->second;
  for (const RECT& r : dirty.Rects()) {
    int left = std::max<int>(0, r.left), right = std::min<int>({r.right, s.width, pixels.width});
    int bottom = std::min<int>({r.bottom, s.height, pixels.height});
    for (int y = std::max<int>(0, r.top); y < bottom && left < right; ++y)
      std::copy_n(pixels.Row(y) + left, right - left,
                  s.pixels.data() + static_cast<std::size_t>(y) * s.width + left);
  }
}

namespace {

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Adds the processor time of its scope to a total.
class ScopeTimer {
public:
  explicit ScopeTimer(double* total) : total_(total), start_(ThreadSeconds()) {}
  ~ScopeTimer() { *total_ += ThreadSeconds() - start_; }

private:
  double* total_;
  double start_;
};

} // namespace

// The copy shows the pixels from before the move: moving it costs one pass and no copying.
void HeadlessBackend::MovePresented(SurfaceId id, const win32::PixelBuffer& pixels,
                                    const win32::Region& dest, int dx, int dy) {
  ScopeTimer timer(&move_seconds_);
  auto it = surfaces_.find(id);
  if (it == surfaces_.end()) return;
  SurfaceCopy& s = it->second;
  // Only a move wholly inside the copy, from inside it, can be made on the copy alone.
  RECT whole{0, 0, s.width, s.height};
  win32::Region outside = dest, source = dest;
  outside.Subtract(whole);
  source.Offset(-dx, -dy);
  source.Subtract(whole);
  if (s.width != pixels.width || s.height != pixels.height || !outside.Empty() || !source.Empty())
    return Present(id, pixels, dest);
  win32::MovePixels(win32::PixelBuffer{s.pixels.data(), s.width, s.height, s.width}, dest, dx, dy);
}

std::optional<win32::BackendEvent> HeadlessBackend::PollEvent() {
  if (events_.empty()) return std::nullopt;
  win32::BackendEvent e = events_.front();
  events_.pop_front();
  return e;
}

namespace {

bool AnyReady(std::vector<pollfd>& descriptors, int timeout_ms) {
  if (descriptors.empty()) return false;
  int n = 0;
  while ((n = poll(descriptors.data(), descriptors.size(), timeout_ms)) < 0 && errno == EINTR) {
  }
  return n > 0;
}

// A wait that nothing but the clock has ended this many times in a row waits only for timers
// that repeat for ever (a caret's blink): it would never end on its own either.
constexpr int kMaxIdleJumps = 10000;

} // namespace

// Input comes only from the test, so waiting means the clock jumps to the deadline. Descriptors
// are real: one that is ready ends the wait at once, and with AllowRealWait the wait may sleep
// for them that long (another thread's post, a pipe written by a child) before it gives up.
void HeadlessBackend::WaitForEvent(std::optional<DWORD> deadline,
                                   std::vector<pollfd>& descriptors) {
  if (!events_.empty() || AnyReady(descriptors, 0) ||
      (!deadline && real_wait_ms_ && AnyReady(descriptors, static_cast<int>(real_wait_ms_)))) {
    idle_jumps_ = 0;
    return;
  }
  if (!deadline)
    throw std::runtime_error("headless: waiting for input with none queued would never end");
  if (++idle_jumps_ > kMaxIdleJumps) {
    idle_jumps_ = 0;
    throw std::runtime_error("headless: only timers ever end this wait; it would never settle");
  }
  if (static_cast<int32_t>(*deadline - now_) > 0) now_ = *deadline; // never backwards
}

bool HeadlessBackend::GrabKey(UINT modifiers, UINT vk) {
  std::pair<UINT, UINT> key{modifiers, vk};
  if (foreign_grabs_.count(key) || grabs_.count(key)) return false;
  grabs_.insert(key);
  return true;
}

void HeadlessBackend::UngrabKey(UINT modifiers, UINT vk) {
  grabs_.erase({modifiers, vk});
}

std::vector<ForeignId> HeadlessBackend::ForeignWindows() {
  return foreign_order_;
}

std::optional<win32::ForeignWindowInfo> HeadlessBackend::DescribeForeign(ForeignId id) {
  if (ForeignWindow* f = Foreign(id)) return f->info;
  return std::nullopt;
}

bool HeadlessBackend::ActivateForeign(ForeignId id) {
  ForeignWindow* f = Foreign(id);
  if (!f) return false;
  ++f->activations;
  // As on a real desktop, the window brought to the foreground comes on top.
  foreign_order_.erase(std::remove(foreign_order_.begin(), foreign_order_.end(), id),
                       foreign_order_.end());
  foreign_order_.insert(foreign_order_.begin(), id);
  return true;
}

bool HeadlessBackend::PostToForeign(ForeignId id, UINT msg, WPARAM wparam, LPARAM lparam) {
  ForeignWindow* f = Foreign(id);
  if (!f) return false;
  f->posted.push_back(PostedToForeign{msg, wparam, lparam});
  return true;
}

bool HeadlessBackend::ShowForeign(ForeignId id, int cmd) {
  ForeignWindow* f = Foreign(id);
  if (!f) return false;
  f->show_commands.push_back(cmd);
  bool was = f->info.visible;
  f->info.visible = cmd != 0;
  return was;
}

void HeadlessBackend::Reset(int width, int height) {
  width_ = width;
  height_ = height;
  screen_scale_ = 1;
  events_.clear();
  real_wait_ms_ = 0;
  idle_jumps_ = 0;
  foreign_.clear();
  foreign_order_.clear();
  foreign_grabs_.clear();
  grabs_.clear();
  clipboard_.reset();
}

const SurfaceCopy* HeadlessBackend::Surface(SurfaceId id) const {
  auto it = surfaces_.find(id);
  return it == surfaces_.end() ? nullptr : &it->second;
}

ForeignId HeadlessBackend::AddForeign(const win32::ForeignWindowInfo& info) {
  ForeignId id = next_foreign_++;
  ForeignWindow& f = foreign_[id];
  f.id = id;
  f.info = info;
  foreign_order_.insert(foreign_order_.begin(), id);
  return id;
}

void HeadlessBackend::RemoveForeign(ForeignId id) {
  foreign_.erase(id);
  foreign_order_.erase(std::remove(foreign_order_.begin(), foreign_order_.end(), id),
                       foreign_order_.end());
}

ForeignWindow* HeadlessBackend::Foreign(ForeignId id) {
  auto it = foreign_.find(id);
  return it == foreign_.end() ? nullptr : &it->second;
}

} // namespace headless
