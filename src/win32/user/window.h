// The window system's own records: classes, windows and the global state that ties them.
#pragma once

#include <winuser.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "win32/core/pixel_buffer.h"
#include "win32/core/region.h"
#include "win32/user/backend.h"

namespace win32 {

struct WindowClass {
  std::string name;
  ATOM atom = 0;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int cls_extra = 0;
  int wnd_extra = 0;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  bool system = false; // one of the standard controls: found without an instance
};

struct ScrollBarState {
  int min = 0;
  int max = 100;
  UINT page = 0;
  int pos = 0;
  int track_pos = 0;
  bool tracking = false;
};

// A top-level window's back buffer: every pixel of the window, frame included.
struct Surface {
  SurfaceId id = 0;
  std::vector<uint32_t> pixels;
  PixelBuffer buffer;
  Region dirty; // window coordinates, not yet presented
};

struct Window {
  HWND handle = nullptr;
  WindowClass* cls = nullptr;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD ex_style = 0;
  Window* parent = nullptr; // null for top-level windows
  Window* owner = nullptr;
  std::vector<Window*> children; // Z order, topmost first
  RECT rect{};                   // in the parent's client coordinates; screen for top-level
  RECT client{};                 // client area in window coordinates
  std::string text;
  LONG_PTR user_data = 0;
  LONG_PTR id = 0;
  HINSTANCE instance = nullptr;
  std::vector<unsigned char> extra;
  Region update; // client coordinates
  bool erase_pending = false;
  bool nc_dirty = false;
  bool nc_active = false; // caption drawn in the active colours
  bool destroying = false;
  bool alive = true;
  ScrollBarState hbar, vbar;
  std::unique_ptr<Surface> surface; // top-level windows only
  ForeignId foreign = 0;            // a stand-in for another program's window
};

struct AppTimer {
  HWND hwnd = nullptr; // null: a timer of the thread, its message dispatched to its procedure
  UINT_PTR id = 0;
  UINT elapse = 0;
  TIMERPROC proc = nullptr;
  DWORD due = 0;
};

// A descriptor whose readiness posts a message (AsyncSelectDescriptor).
struct DescriptorWatch {
  HWND hwnd = nullptr;
  int fd = -1;
  UINT msg = 0;
  LONG events = 0;      // DS_READ, DS_WRITE
  LONG taken = 0;       // the events whose message the loop has just taken from the queue
  LONG dispatching = 0; // the events whose message is being dispatched now
};

struct HotKey {
  HWND hwnd;
  int id;
  UINT modifiers;
  UINT vk;
};

// Modes in which the mouse drives the window system itself instead of an application.
struct MoveTracking {
  HWND hwnd = nullptr;
  POINT start_cursor{};
  RECT start_rect{};
  int edge = 0; // the WMSZ_ side or corner that follows the cursor; 0 moves the whole window
};
struct ScrollTracking {
  HWND hwnd = nullptr;
  int bar = SB_VERT;
  int part = 0; // which area was pressed: see ScrollPart
  int grab_offset = 0;
  DWORD next_repeat = 0; // arrows and page areas repeat while held
};

class WindowSystem {
public:
  static WindowSystem& Get();

  Window* Find(HWND hwnd) const;
  Window* NewWindow();
  void Forget(Window* w);
  Window* Desktop() { return desktop_.get(); }
  HWND ForeignHandle(ForeignId id);

  std::vector<Window*> top_levels;                             // ours, Z order, topmost first
  std::map<std::string, std::unique_ptr<WindowClass>> classes; // by lower-case name
  ATOM next_atom = 0xC000;

  std::deque<MSG> queue;
  bool quit_posted = false;
  int quit_code = 0;
  DWORD last_message_time = 0;
  POINT last_message_pos{};

  HWND focus = nullptr;
  HWND active = nullptr;
  HWND capture = nullptr;
  POINT cursor{};
  BYTE key_state[256] = {}; // 0x80 down, 0x01 toggled

  struct LastClick {
    HWND hwnd = nullptr;
    UINT msg = 0;
    DWORD time = 0;
    POINT pt{};
  } last_click;

  std::vector<HotKey> hot_keys;
  std::vector<AppTimer> timers;
  std::vector<DescriptorWatch> watches;
  std::optional<MoveTracking> move;
  std::optional<ScrollTracking> scroll;

  // Destroys every window and forgets queued input: a clean desktop for the next test.
  void Reset();

private:
  WindowSystem();
  std::unordered_map<HWND, std::unique_ptr<Window>> windows_;
  std::unordered_map<ForeignId, HWND> foreign_;
  std::uintptr_t next_handle_ = 0x10010;
  std::unique_ptr<Window> desktop_;
};

inline WindowSystem& WS() {
  return WindowSystem::Get();
}
inline Window* FromHandle(HWND hwnd) {
  return WS().Find(hwnd);
}
// Our own live window: not a foreign stand-in, not the desktop (window_system.cpp).
Window* OwnWindow(HWND hwnd);
// A class by name (window_class.cpp); a procedure from GetWindowLongA's token (window_props.cpp).
WindowClass* FindClass(LPCSTR name);
WNDPROC ProcFromLong(LONG_PTR value);

// Geometry (window_geometry.cpp)
Window* TopLevelOf(Window* w);
RECT ScreenRectOf(const Window* w);    // window rectangle on screen
POINT ClientOriginOf(const Window* w); // client (0,0) on screen
RECT ClientRectOf(const Window* w);    // (0,0, width, height) of the client area
// Offset of the window's (0,0) inside its top-level back buffer.
POINT OffsetInSurface(const Window* w);
bool IsVisibleChain(const Window* w);
bool IsEnabledChain(const Window* w);

// The window under a point, beside WindowFromPoint (window_pos.cpp)
Window* WindowAt(POINT screen);

// Message helpers (messages.cpp)
LRESULT Send(Window* w, UINT msg, WPARAM wparam, LPARAM lparam);
void Post(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, DWORD note = 0);
DWORD CharNote(BYTE ch); // what a key message carries for TranslateMessage
bool PeekCore(MSG* msg, HWND filter, UINT first, UINT last, UINT remove);
bool AnythingPending();
bool WaitForMessage(std::optional<DWORD> deadline);
struct WaitOutcome {
  enum Kind { kMessage, kObject, kTimeout } kind;
  std::size_t index; // of the signalled object
};
class WaitableObject;
WaitOutcome WaitForMessageOr(std::optional<DWORD> deadline,
                             const std::vector<std::shared_ptr<WaitableObject>>& objects);

// Sources of a wait beside the queue and the display (wait_sources.cpp). Other threads may only
// post: their messages wait apart until the window system's thread takes them.
bool OnWindowThread();
void NoteLiveWindow(HWND hwnd, bool live);
bool PostFromOtherThread(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
bool TakePostsFromThreads();
// Posts the message of every watched descriptor that is ready now; true when one was posted.
bool PostReadyDescriptors();
// What a wait sleeps on: the wake-up of other threads' posts and the watched descriptors whose
// message is not already waiting.
std::vector<pollfd> WaitDescriptors();
void ForgetWatchesOf(HWND hwnd);
// The loop took `m` from the queue: until it is dispatched (or the loop takes another), a
// descriptor's message counts as outstanding.
void NoteTaken(const MSG& m);
// Marks a descriptor's message as being dispatched for the life of the note.
class DispatchNote {
public:
  explicit DispatchNote(const MSG& m);
  ~DispatchNote();
  DispatchNote(const DispatchNote&) = delete;
  DispatchNote& operator=(const DispatchNote&) = delete;

private:
  int fd_;
  LONG event_ = 0;
};

// Pulls pending backend events into the queue (input.cpp): one, or all of them.
bool PumpOneBackendEvent();
void PumpBackendEvents();
// A window that takes typed text (an EDIT) gains (on) or loses the focus: the display's input
// method composes text for its top-level window only while one does.
void SetTextInput(Window* w, bool on);

// The frame: client-area calculation, hit testing, the move by the caption and the sizing by
// the frame (nonclient.cpp)
void RecalcClient(Window* w, WINDOWPOS* pos);
LRESULT DefNcCalcSize(Window* w, BOOL calc_valid, LPARAM lparam);
LRESULT DefNcHitTest(Window* w, POINT screen);
void DefNcLButtonDown(Window* w, WPARAM hit, POINT screen);
void BeginMoveTracking(Window* w);
void BeginSizeTracking(Window* w, int edge);
bool HandleTrackingMouse(const BackendEvent& e);

// Painting the frame through the classic painter (nc_paint.cpp)
void DefNcPaint(Window* w);
void DrawScrollBar(Window* w, HDC dc, int bar);

// Scroll bars in the frame (scrollbar.cpp)
ScrollBarState& BarOf(Window* w, int bar);
RECT ScrollBarRect(const Window* w, int bar); // window coordinates, empty when absent
void BeginScrollTracking(Window* w, int bar, POINT screen);
void ContinueScrollTracking(POINT screen, bool button_up);
// The repeat of a held scroll arrow: when it is due next, and running it when it is due.
std::optional<DWORD> NextScrollRepeat();
void RunScrollRepeat();

// Times on the wrapping 32-bit tick clock: whether `when` has come at `now`, and the earlier of
// two deadlines (either may be absent).
inline bool Reached(DWORD now, DWORD when) {
  return static_cast<int32_t>(now - when) >= 0;
}
inline std::optional<DWORD> Earlier(std::optional<DWORD> a, std::optional<DWORD> b) {
  if (!a) return b;
  if (!b) return a;
  return Reached(*b, *a) ? a : b;
}

// Timed work (timers.cpp). The window system's own (the scroll repeat, the caret's blink):
// when it is due next, and running what is due. The application's timers (SetTimer): when the
// first is due, and the WM_TIMER of one that is due and matches a message filter, which then
// starts its next period when `remove` takes the message.
std::optional<DWORD> NextSystemDeadline();
void RunSystemTimers();
std::optional<DWORD> NextTimerDue();
bool TakeTimerMessage(MSG* msg, HWND filter, bool remove);
bool IsLiveTimer(HWND hwnd, UINT_PTR id, TIMERPROC proc);
void KillTimersOf(HWND hwnd);

// Painting (paint.cpp)
bool HasPaintWork(Window* w);
Window* FindWindowToPaint(HWND filter);
void InvalidateWindow(Window* w, const Region* client_region, bool erase, bool children);
void InvalidateFrame(Window* w);
void PresentDirty(Window* top);
// Presents what is dirty and whatever open device contexts on the window may have drawn, so
// that the display shows the back buffer exactly.
void PresentPending(Window* top);
void AllocateSurface(Window* top);
void ResizeSurface(Window* top);
// Device-visible region of a window: client or whole window, children and siblings above
// clipped out, in the window's own coordinates.
Region VisibleRegion(Window* w, bool whole_window);
// A DC over the frame only (the whole window less the client area).
HDC FrameDc(Window* w);
void ReleaseFrameDc(HDC dc);

// Focus and activation (focus.cpp)
void Activate(Window* top, int how);
void RaiseTop(Window* top); // with the windows it owns above it
void ForgetFocusFor(Window* w);
bool FocusWithin(const Window* w);

} // namespace win32
