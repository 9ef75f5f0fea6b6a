// An in-memory desktop: a screen of top-level surfaces, a clock that only moves when told,
// input that tests inject, and fake windows of other programs.
#pragma once

#include <deque>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "win32/user/backend.h"

namespace headless {

struct SurfaceCopy {
  RECT rect{};
  bool visible = false;
  win32::SurfaceInfo info;
  std::vector<uint32_t> pixels; // what was last presented, rect-sized
  int width = 0, height = 0;
};

struct PostedToForeign {
  UINT msg;
  WPARAM wparam;
  LPARAM lparam;
};

struct ForeignWindow {
  win32::ForeignId id = 0;
  win32::ForeignWindowInfo info;
  int activations = 0;
  std::vector<PostedToForeign> posted;
  std::vector<int> show_commands;
};

class HeadlessBackend final : public win32::Backend {
public:
  HeadlessBackend(int width, int height) : width_(width), height_(height) {}

  SIZE ScreenSize() override { return SIZE{width_, height_}; }
  int ScreenScale() override { return screen_scale_; }
  // As a display that shows every pixel of ours as k x k screen pixels would report bounds.
  void SetScreenScale(int k) { screen_scale_ = k; }
  win32::SurfaceId CreateSurface(const RECT& rect, const win32::SurfaceInfo& info) override;
  void DestroySurface(win32::SurfaceId id) override;
  void MoveSurface(win32::SurfaceId id, const RECT& rect) override;
  void ShowSurface(win32::SurfaceId id, bool visible) override;
  void RaiseSurface(win32::SurfaceId id) override;
  void ActivateSurface(win32::SurfaceId id) override { active_ = id; }
  void SetSurfaceInfo(win32::SurfaceId id, const win32::SurfaceInfo& info) override;
  void Present(win32::SurfaceId id, const win32::PixelBuffer& pixels,
               const win32::Region& dirty) override;
  void MovePresented(win32::SurfaceId id, const win32::PixelBuffer& pixels,
                     const win32::Region& dest, int dx, int dy) override;

  std::optional<win32::BackendEvent> PollEvent() override;
  DWORD NowMs() override { return now_; }
  void WaitForEvent(std::optional<DWORD> deadline, std::vector<pollfd>& descriptors) override;

  bool GrabKey(UINT modifiers, UINT vk) override;
  void UngrabKey(UINT modifiers, UINT vk) override;

  std::vector<win32::ForeignId> ForeignWindows() override;
  std::optional<win32::ForeignWindowInfo> DescribeForeign(win32::ForeignId id) override;
  bool ActivateForeign(win32::ForeignId id) override;
  bool PostToForeign(win32::ForeignId id, UINT msg, WPARAM wparam, LPARAM lparam) override;
  bool ShowForeign(win32::ForeignId id, int cmd) override;

  void OfferClipboardUtf8(const std::string& text) override { clipboard_ = text; }
  std::optional<std::string> ReadClipboardUtf8() override { return clipboard_; }

  bool InjectInput(const win32::BackendEvent& e) override {
    Push(e);
    return true;
  }

  // Test side.
  void Reset(int width, int height);
  void SetTime(DWORD ms) { now_ = ms; }
  void Push(const win32::BackendEvent& e) {
    events_.push_back(e);
    idle_jumps_ = 0;
  }
  void AllowRealWait(DWORD ms) { real_wait_ms_ = ms; }
  bool KeyGrabbedByUs(UINT modifiers, UINT vk) const { return grabs_.count({modifiers, vk}) > 0; }
  void HoldKeyElsewhere(UINT modifiers, UINT vk) { foreign_grabs_.insert({modifiers, vk}); }
  const SurfaceCopy* Surface(win32::SurfaceId id) const;
  const std::vector<win32::SurfaceId>& ZOrder() const { return z_order_; }
  win32::SurfaceId ActiveSurface() const { return active_; }
  win32::ForeignId AddForeign(const win32::ForeignWindowInfo& info);
  void RemoveForeign(win32::ForeignId id);
  ForeignWindow* Foreign(win32::ForeignId id);
  std::optional<std::string>& Clipboard() { return clipboard_; }
  // The processor time spent moving the copy when a window scrolls. On X11 the server moves
  // what it shows, while presenting costs the program a copy into the shared image as it
  // costs it here: benchmarks count this part apart as the server's.
  double MoveSeconds() const { return move_seconds_; }

private:
  int width_, height_;
  int screen_scale_ = 1;
  DWORD now_ = 0;
  DWORD real_wait_ms_ = 0;
  int idle_jumps_ = 0; // clock jumps in a row with nothing but the clock happening
  std::deque<win32::BackendEvent> events_;
  std::map<win32::SurfaceId, SurfaceCopy> surfaces_;
  std::vector<win32::SurfaceId> z_order_; // topmost first
  win32::SurfaceId next_surface_ = 1;
  win32::SurfaceId active_ = 0;
  std::set<std::pair<UINT, UINT>> grabs_, foreign_grabs_;
  // By id, so that describing one is as cheap as on a real desktop, however many there are.
  std::map<win32::ForeignId, ForeignWindow> foreign_;
  std::vector<win32::ForeignId> foreign_order_; // topmost first
  win32::ForeignId next_foreign_ = 1;
  std::optional<std::string> clipboard_;
  double move_seconds_ = 0;
};

} // namespace headless
