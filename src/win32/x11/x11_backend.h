// The real display: one X window per top-level window of ours, input from the X server, key
// grabs on the root window, other programs' top-level windows and the CLIPBOARD selection.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "win32/user/backend.h"
#include "win32/x11/x11_atoms.h"
#include "win32/x11/x11_input_method.h"

namespace win32::x11 {

class X11Backend final : public Backend {
public:
  // Connects to the display named (or $DISPLAY); null when it cannot be opened, with `why`
  // (when given) holding the server's reason in one line, or nothing when there was none.
  static std::unique_ptr<X11Backend> Open(const char* display_name = nullptr,
                                          std::string* why = nullptr);
  ~X11Backend() override;

  SIZE ScreenSize() override;
  int ScreenScale() override { return scale_; }
  std::optional<std::string> AccessibilityBusAddress() override;

  SurfaceId CreateSurface(const RECT& rect, const SurfaceInfo& info) override;
  void DestroySurface(SurfaceId id) override;
  void MoveSurface(SurfaceId id, const RECT& rect) override;
  void ShowSurface(SurfaceId id, bool visible) override;
  void RaiseSurface(SurfaceId id) override;
  void ActivateSurface(SurfaceId id) override;
  void SetSurfaceInfo(SurfaceId id, const SurfaceInfo& info) override;
  bool BeginDesktopMove(SurfaceId id, POINT cursor) override;
  void Present(SurfaceId id, const PixelBuffer& pixels, const Region& dirty) override;
  void MovePresented(SurfaceId id, const PixelBuffer& pixels, const Region& dest, int dx,
                     int dy) override;

  std::optional<BackendEvent> PollEvent() override;
  DWORD NowMs() override;
  void WaitForEvent(std::optional<DWORD> deadline, std::vector<pollfd>& descriptors) override;
  void SetTextInput(SurfaceId id, bool on) override;

  bool GrabKey(UINT modifiers, UINT vk) override;
  void UngrabKey(UINT modifiers, UINT vk) override;

  std::vector<ForeignId> ForeignWindows() override;
  std::optional<ForeignWindowInfo> DescribeForeign(ForeignId id) override;
  bool ActivateForeign(ForeignId id) override;
  bool PostToForeign(ForeignId id, UINT msg, WPARAM wparam, LPARAM lparam) override;
  bool ShowForeign(ForeignId id, int cmd) override;

  void OfferClipboardUtf8(const std::string& text) override;
  std::optional<std::string> ReadClipboardUtf8() override;

  ::Display* display() const { return dpy_; }
  // Whether presenting goes through shared memory (when the server offers it); tests turn
  // it off to cover the plain path.
  bool UsesSharedMemory() const { return use_shm_; }
  void SetSharedMemory(bool use);
  // Whether a window manager runs (it then places, frames and moves our windows).
  bool HasWindowManager();
  // Screen pixels per pixel of ours (x11_scale.h); everything we are told or report is in
  // our pixels.
  int scale() const { return scale_; }
  // Whether typed text goes through the display's input method (a UTF-8 locale and one to
  // be had); without it keys are read by their symbols alone.
  bool HasInputMethod() { return ime_ && ime_->IsOpen(); }

private:
  struct SurfaceState {
    RECT rect{};
    SurfaceInfo info;
    bool wanted_visible = false; // what the window system asked for
    bool mapped = false;         // what we asked of the server
    std::deque<POINT> expected;  // positions we asked for and not yet seen confirmed
    XShmSegmentInfo shm{};       // shared pixels for presenting, when in use
    XImage* shm_image = nullptr;
  };

  explicit X11Backend(::Display* dpy);

  SurfaceState* Find(SurfaceId id);
  void PublishInfo(::Window w, SurfaceState& s);
  void PublishName(::Window w, const SurfaceState& s);
  std::string ShownTitle(const SurfaceState& s);
  void UpdateMapping(::Window w, SurfaceState& s);
  void SendRootMessage(::Window about, Atom type, long l0, long l1 = 0, long l2 = 0, long l3 = 0,
                       long l4 = 0);

  // Between our pixels and the screen's.
  int ToScreen(LONG v) const { return static_cast<int>(v) * scale_; }
  RECT ToScreen(const RECT& r) const {
    return RECT{ToScreen(r.left), ToScreen(r.top), ToScreen(r.right), ToScreen(r.bottom)};
  }
  LONG FromScreen(int v) const { return (v >= 0 ? v : v - scale_ + 1) / scale_; }
  POINT FromScreen(int x, int y) const { return POINT{FromScreen(x), FromScreen(y)}; }

  // Presenting (x11_present.cpp).
  bool PrepareSharedImage(SurfaceState& s, int width, int height);
  void ReleaseSharedImage(SurfaceState& s);
  // Puts the part r of pixels into the window with its top left corner at `at`.
  void PutRect(::Window w, SurfaceState& s, const PixelBuffer& pixels, const RECT& r, POINT at);
  void PutEnlarged(::Window w, SurfaceState& s, const PixelBuffer& pixels, const RECT& r);

  // Events (x11_events.cpp).
  void Drain();
  void Translate(XEvent& ev);
  void TranslateConfigure(const XConfigureEvent& ev);
  void TranslateClientMessage(const XClientMessageEvent& ev);
  void TranslateKey(XKeyEvent& ev);
  void TranslateComposedKey(XKeyEvent& ev);
  bool ConnectionHasData(int timeout_ms);

  // Key grabs (x11_hotkeys.cpp).
  unsigned NumLockMask();
  bool ChangeGrab(UINT modifiers, UINT vk, bool grab);

  // Foreign windows (x11_foreign.cpp).
  ::Window ClientOf(::Window frame, int depth);
  bool IsOurs(::Window w) const;
  bool IsAnketaWindow(::Window w);
  bool SendCommand(::Window to, UINT msg, WPARAM wparam, LPARAM lparam);

  // Clipboard (x11_clipboard.cpp).
  void AnswerSelectionRequest(const XSelectionRequestEvent& req);
  bool WaitForMatch(const std::function<bool(const XEvent&)>& match, XEvent* out, int timeout_ms);
  std::optional<std::string> ConvertClipboard(Atom target, bool* answered);
  std::optional<std::string> ReadIncrementally(int timeout_ms);
  std::string ClipboardAs(Atom target) const;

  ::Display* dpy_;
  int screen_;
  ::Window root_;
  Visual* visual_;
  int depth_;
  GC gc_;
  ::Window helper_; // unmapped: owns the selection, receives conversions
  Atoms atoms_;
  std::map<::Window, SurfaceState> surfaces_;
  std::deque<BackendEvent> pending_;
  Time last_time_ = CurrentTime;
  // Focus events from before our latest focus request only describe what it overrides.
  unsigned long focus_serial_ = 0;
  ::Window focus_target_ = None; // where we last sent the focus, or the server said it went
  std::string clipboard_;        // UTF-8, what we offer while we own CLIPBOARD
  bool clipboard_owned_ = false;
  bool use_shm_ = false;
  int scale_ = 1;
  std::vector<uint32_t> enlarged_; // the scaled copy of a dirty rectangle, kept for reuse
  std::unique_ptr<InputMethod> ime_;
};

} // namespace win32::x11
