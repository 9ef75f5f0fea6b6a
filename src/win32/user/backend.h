// The narrow contract between the window system and a display: X11 for the real program,
// an in-memory screen for tests. The window system owns every pixel; a backend presents
// finished top-level back buffers, reports input and answers a few questions about the desktop.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <poll.h>
#include <windef.h>

#include "win32/core/pixel_buffer.h"
#include "win32/core/region.h"

namespace win32 {

using SurfaceId = std::uint64_t; // one per top-level window of ours, never 0
using ForeignId = std::uint64_t; // a top-level window of another program, never 0

struct BackendEvent {
  enum class Kind {
    kMouseMove,   // point (screen)
    kMouseButton, // point, button (0 left, 1 right, 2 middle), down
    kKey,         // vk, down, ch (cp1251 byte the key types, 0 for none)
    kFocusIn,     // surface got the keyboard focus from the desktop
    kFocusOut,    // surface lost it
    kClose,       // the user asked the desktop to close surface
    kExpose,      // surface lost its pixels on screen: present it again
    kHotKey,      // a grabbed key combination: modifiers (MOD_*), vk
    kMoved,       // the desktop moved surface to point (window manager drag)
    // another program addressed surface: msg, wparam, lparam (see below)
    kRemoteCommand,
    kText, // text typed with no key of its own (an input method committed it): text (cp1251)
  };
  Kind kind = Kind::kMouseMove;
  SurfaceId surface = 0;
  POINT point{};
  int button = 0;
  bool down = false;
  UINT vk = 0;
  BYTE ch = 0;
  UINT modifiers = 0;
  // kRemoteCommand: WM_SYSCOMMAND (SC_RESTORE) and WM_SETFOCUS are posted to the window as
  // they are; WM_SHOWWINDOW carries a SW_ command in wparam to carry out as ShowWindow would;
  // WM_ACTIVATE asks for the window to come to the foreground. Nothing else ever arrives.
  UINT msg = 0;
  WPARAM wparam = 0;
  LPARAM lparam = 0;
  std::string text;
};

struct SurfaceInfo {
  std::string class_name; // our Win32 class, published so another copy can find us
  std::string title;      // cp1251
  SurfaceId owner = 0;
  bool popup = false;
};

struct ForeignWindowInfo {
  std::string class_name;
  std::string title; // cp1251
  ForeignId owner = 0;
  bool visible = true;
};

class Backend {
public:
  virtual ~Backend() = default;

  virtual SIZE ScreenSize() = 0;
  // Screen pixels per pixel of ours: 1, or 2 and 3 on a display that shows us enlarged.
  virtual int ScreenScale() { return 1; }

  // Top-level surfaces: rectangles in screen coordinates.
  virtual SurfaceId CreateSurface(const RECT& rect, const SurfaceInfo& info) = 0;
  virtual void DestroySurface(SurfaceId id) = 0;
  virtual void MoveSurface(SurfaceId id, const RECT& rect) = 0;
  virtual void ShowSurface(SurfaceId id, bool visible) = 0;
  virtual void RaiseSurface(SurfaceId id) = 0;
  virtual void ActivateSurface(SurfaceId id) = 0;
  virtual void SetSurfaceInfo(SurfaceId id, const SurfaceInfo& info) = 0;
  // The left button went down on the caption: a desktop with a window manager moves the
  // window itself (reporting kMoved) and returns true; false leaves the move to us.
  virtual bool BeginDesktopMove(SurfaceId id, POINT cursor) { return false; }
  // Copies the dirty part of the window's back buffer to the display.
  virtual void Present(SurfaceId id, const PixelBuffer& pixels, const Region& dirty) = 0;
  // The back buffer's pixels in `dest` have just been moved there from (dx, dy) away, and the
  // display showed the back buffer before the move. A display that keeps a copy of its own
  // may move that copy alike; by default the moved pixels are presented again.
  virtual void MovePresented(SurfaceId id, const PixelBuffer& pixels, const Region& dest, int dx,
                             int dy) {
    Present(id, pixels, dest);
  }

  // Input and time. PollEvent never blocks; WaitForEvent returns when an event is pending, one
  // of `descriptors` is ready (its revents set, as poll() sets them) or the clock has reached
  // the deadline (NowMs-based, may wrap), whichever comes first.
  virtual std::optional<BackendEvent> PollEvent() = 0;
  virtual DWORD NowMs() = 0;
  virtual void WaitForEvent(std::optional<DWORD> deadline, std::vector<pollfd>& descriptors) = 0;

  // Input made by the program itself (SendInput), queued behind what the user gave. Only a
  // desktop for tests takes it: a real display's input is the user's alone.
  virtual bool InjectInput(const BackendEvent& e) { return false; }

  // A window that takes typed text has the keyboard focus in surface (on), or no longer has
  // it (off): a display with an input method lets it compose text only while one does.
  virtual void SetTextInput(SurfaceId id, bool on) {}

  // Global key grabs: false when another client holds the combination.
  virtual bool GrabKey(UINT modifiers, UINT vk) = 0;
  virtual void UngrabKey(UINT modifiers, UINT vk) = 0;

  // Top-level windows of other programs, topmost first.
  virtual std::vector<ForeignId> ForeignWindows() = 0;
  virtual std::optional<ForeignWindowInfo> DescribeForeign(ForeignId id) = 0;
  virtual bool ActivateForeign(ForeignId id) = 0;
  // Only the commands that cross processes travel (SC_RESTORE, WM_SETFOCUS, show).
  virtual bool PostToForeign(ForeignId id, UINT msg, WPARAM wparam, LPARAM lparam) = 0;
  virtual bool ShowForeign(ForeignId id, int cmd) = 0;

  // Where the desktop's accessibility bus is, when the display publishes it.
  virtual std::optional<std::string> AccessibilityBusAddress() { return std::nullopt; }

  // Clipboard transport of text in UTF-8, so that every character travels.
  virtual void OfferClipboardUtf8(const std::string& text) = 0;
  virtual std::optional<std::string> ReadClipboardUtf8() = 0;
};

// No display to work on: the window system cannot go on. The message is one line that says
// why (no display named, the display refused us...).
class BackendUnavailable : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Installs the backend for the process; the window system uses it from then on.
void InstallBackend(std::unique_ptr<Backend> backend);
// The installed backend, or the one the default factory makes at first use. Throws
// BackendUnavailable when there is none and the factory cannot make one.
Backend& GetBackend();
bool HasBackend();
// Chooses the backend made when none was installed (the X11 library fills this). The factory
// throws BackendUnavailable, with its reason, when it cannot make one.
void SetDefaultBackendFactory(std::function<std::unique_ptr<Backend>()> factory);

} // namespace win32
