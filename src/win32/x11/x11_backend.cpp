#include "win32/x11/x11_backend.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <ctime>

#include "win32/core/cp1251.h"
#include "win32/x11/x11_connect.h"
#include "win32/x11/x11_errors.h"
#include "win32/x11/x11_properties.h"
#include "win32/x11/x11_scale.h"

namespace win32::x11 {

namespace {

constexpr long kEventMask = ExposureMask | StructureNotifyMask | FocusChangeMask | KeyPressMask |
                            KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                            PointerMotionMask;

// _NET_WM_MOVERESIZE direction for a move by the pointer.
constexpr long kMoveResizeMove = 8;
// _NET_ACTIVE_WINDOW source: an application asking for its own window.
constexpr long kSourceApplication = 1;

int Width(const RECT& r) {
  return std::max<int>(0, r.right - r.left);
}
int Height(const RECT& r) {
  return std::max<int>(0, r.bottom - r.top);
}

// Only whole-byte Latin-1 text may go out as STRING; anything else goes as UTF-8.
bool IsLatin1(const std::u32string& text) {
  return std::all_of(text.begin(), text.end(), [](char32_t c) { return c <= 0xFF; });
}

std::string Latin1(const std::u32string& text) {
  std::string out;
  for (char32_t c : text)
    out += static_cast<char>(c <= 0xFF ? c : '?');
  return out;
}

// The desktop groups windows by WM_CLASS: ours is the program's own name (as it was started)
// with the first letter in upper case, the rest as it is, so "anketa" is "Anketa" and every
// other program on this layer gets a class of its own.
std::string ProgramClass() {
  std::string name = program_invocation_short_name;
  if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return name;
}

std::string HostName() {
  char name[256] = {};
  if (gethostname(name, sizeof name - 1) != 0) return "localhost";
  return name;
}

} // namespace

std::unique_ptr<X11Backend> X11Backend::Open(const char* display_name, std::string* why) {
  InstallErrorHandlers();
  ::Display* dpy = OpenConnection(display_name, why);
  if (!dpy) return nullptr;
  return std::unique_ptr<X11Backend>(new X11Backend(dpy));
}

X11Backend::X11Backend(::Display* dpy)
    : dpy_(dpy), screen_(DefaultScreen(dpy)), root_(RootWindow(dpy, screen_)),
      visual_(DefaultVisual(dpy, screen_)), depth_(DefaultDepth(dpy, screen_)) {
  atoms_.Intern(dpy_);
  gc_ = XCreateGC(dpy_, root_, 0, nullptr);
  XSetWindowAttributes a{};
  a.event_mask = PropertyChangeMask;
  helper_ = XCreateWindow(dpy_, root_, -10, -10, 1, 1, 0, CopyFromParent, InputOnly, CopyFromParent,
                          CWEventMask, &a);
  // A held key repeats as presses alone, as it does on the system we stand in for.
  XkbSetDetectableAutoRepeat(dpy_, True, nullptr);
  scale_ = ChooseScale(dpy_, screen_);
  // Grabbed keys arrive on the root window by the grab alone; selecting key events there
  // would also bring keys that other programs' windows let propagate.
  SetSharedMemory(true);
  ime_ = std::make_unique<InputMethod>(dpy_, kEventMask);
  XFlush(dpy_);
}

X11Backend::~X11Backend() {
  ime_.reset();
  for (auto& [w, s] : surfaces_) {
    ReleaseSharedImage(s);
    XDestroyWindow(dpy_, w);
  }
  XDestroyWindow(dpy_, helper_);
  XFreeGC(dpy_, gc_);
  XCloseDisplay(dpy_);
}

SIZE X11Backend::ScreenSize() {
  return SIZE{FromScreen(DisplayWidth(dpy_, screen_)), FromScreen(DisplayHeight(dpy_, screen_))};
}

DWORD X11Backend::NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<DWORD>(static_cast<unsigned long long>(ts.tv_sec) * 1000u +
                            static_cast<unsigned long long>(ts.tv_nsec) / 1000000u);
}

bool X11Backend::HasWindowManager() {
  auto check = ReadWindowProperty(dpy_, root_, atoms_.net_supporting_wm_check);
  if (!check) return false;
  // A stale property left by a window manager that has gone names a window that no longer
  // exists or that does not point back at itself.
  ErrorTrap trap(dpy_);
  auto self = ReadWindowProperty(dpy_, *check, atoms_.net_supporting_wm_check);
  return !trap.Failed() && self && *self == *check;
}

X11Backend::SurfaceState* X11Backend::Find(SurfaceId id) {
  auto it = surfaces_.find(static_cast<::Window>(id));
  return it == surfaces_.end() ? nullptr : &it->second;
}

SurfaceId X11Backend::CreateSurface(const RECT& rect, const SurfaceInfo& info) {
  RECT on_screen = ToScreen(rect);
  XSetWindowAttributes a{};
  a.background_pixmap = None; // we paint every pixel; no flash of a background colour
  a.bit_gravity = NorthWestGravity;
  a.event_mask = kEventMask;
  ::Window w =
      XCreateWindow(dpy_, root_, on_screen.left, on_screen.top, std::max(1, Width(on_screen)),
                    std::max(1, Height(on_screen)), 0, CopyFromParent, InputOutput, CopyFromParent,
                    CWBackPixmap | CWBitGravity | CWEventMask, &a);
  SurfaceState& s = surfaces_[w];
  s.rect = rect;
  s.info = info;

  std::string res_name = program_invocation_short_name;
  std::string res_class = ProgramClass();
  XClassHint class_hint{res_name.data(), res_class.data()};
  XSetClassHint(dpy_, w, &class_hint);
  XWMHints wm_hints{};
  wm_hints.flags = InputHint | StateHint;
  wm_hints.input = True;
  wm_hints.initial_state = NormalState;
  XSetWMHints(dpy_, w, &wm_hints);
  // Without this a window manager would place the window where it likes.
  XSizeHints size_hints{};
  size_hints.flags = USPosition | PPosition | PSize;
  size_hints.x = on_screen.left;
  size_hints.y = on_screen.top;
  size_hints.width = std::max(1, Width(on_screen));
  size_hints.height = std::max(1, Height(on_screen));
  XSetWMNormalHints(dpy_, w, &size_hints);
  Atom protocols[] = {atoms_.wm_delete_window, atoms_.net_wm_ping};
  XSetWMProtocols(dpy_, w, protocols, 2);
  SetLongsProperty(dpy_, w, atoms_.net_wm_pid, XA_CARDINAL, {static_cast<long>(getpid())});
  SetBytesProperty(dpy_, w, atoms_.wm_client_machine, XA_STRING, HostName());
  // We draw frame and caption ourselves: flags = decorations, decorations = none.
  SetLongsProperty(dpy_, w, atoms_.motif_wm_hints, atoms_.motif_wm_hints, {2, 0, 0, 0, 0});
  PublishInfo(w, s);
  XFlush(dpy_);
  return static_cast<SurfaceId>(w);
}

void X11Backend::DestroySurface(SurfaceId id) {
  auto it = surfaces_.find(static_cast<::Window>(id));
  if (it == surfaces_.end()) return;
  ReleaseSharedImage(it->second);
  ime_->Forget(it->first);
  XDestroyWindow(dpy_, it->first);
  if (focus_target_ == it->first) focus_target_ = None;
  surfaces_.erase(it);
  pending_.erase(std::remove_if(pending_.begin(), pending_.end(),
                                [id](const BackendEvent& e) { return e.surface == id; }),
                 pending_.end());
  XFlush(dpy_);
}

void X11Backend::MoveSurface(SurfaceId id, const RECT& rect) {
  SurfaceState* s = Find(id);
  if (!s) return;
  ::Window w = static_cast<::Window>(id);
  bool moved = rect.left != s->rect.left || rect.top != s->rect.top;
  bool sized = Width(rect) != Width(s->rect) || Height(rect) != Height(s->rect);
  s->rect = rect;
  RECT on_screen = ToScreen(rect);
  if (moved) {
    s->expected.push_back(POINT{on_screen.left, on_screen.top});
    if (s->expected.size() > 64) s->expected.pop_front();
  }
  if (moved || sized) {
    XSizeHints hints{};
    hints.flags = USPosition | PPosition | PSize;
    hints.x = on_screen.left;
    hints.y = on_screen.top;
    hints.width = std::max(1, Width(on_screen));
    hints.height = std::max(1, Height(on_screen));
    XSetWMNormalHints(dpy_, w, &hints);
    XMoveResizeWindow(dpy_, w, hints.x, hints.y, hints.width, hints.height);
  }
  UpdateMapping(w, *s);
  XFlush(dpy_);
}

void X11Backend::ShowSurface(SurfaceId id, bool visible) {
  SurfaceState* s = Find(id);
  if (!s) return;
  s->wanted_visible = visible;
  UpdateMapping(static_cast<::Window>(id), *s);
  XFlush(dpy_);
}

// An X window cannot be empty: a window of no size stays unmapped, as the hidden
// application window does.
void X11Backend::UpdateMapping(::Window w, SurfaceState& s) {
  bool map = s.wanted_visible && Width(s.rect) > 0 && Height(s.rect) > 0;
  if (map == s.mapped) return;
  s.mapped = map;
  if (map) {
    PublishInfo(w, s); // WM_TRANSIENT_FOR depends on the owner being on screen
    XMapWindow(dpy_, w);
  } else {
    XWithdrawWindow(dpy_, w, screen_);
  }
}

void X11Backend::RaiseSurface(SurfaceId id) {
  if (!Find(id)) return;
  XRaiseWindow(dpy_, static_cast<::Window>(id));
  XFlush(dpy_);
}

void X11Backend::ActivateSurface(SurfaceId id) {
  SurfaceState* s = Find(id);
  ::Window w = static_cast<::Window>(id);
  // Activating the window that has or is about to get the focus asks for nothing new; asking
  // anyway could chase focus events that are already on their way.
  if (!s || !s->mapped || w == focus_target_) return;
  bool window_manager = HasWindowManager();
  focus_serial_ = NextRequest(dpy_);
  focus_target_ = w;
  if (window_manager) {
    SendRootMessage(w, atoms_.net_active_window, kSourceApplication, last_time_, 0);
  } else {
    XRaiseWindow(dpy_, w);
    XSetInputFocus(dpy_, w, RevertToPointerRoot, CurrentTime);
  }
  XFlush(dpy_);
}

void X11Backend::SetTextInput(SurfaceId id, bool on) {
  if (!Find(id)) return;
  ime_->SetTextInput(static_cast<::Window>(id), on);
  XFlush(dpy_);
}

void X11Backend::SetSurfaceInfo(SurfaceId id, const SurfaceInfo& info) {
  SurfaceState* s = Find(id);
  if (!s) return;
  s->info = info;
  PublishInfo(static_cast<::Window>(id), *s);
  // Windows without text of their own show ours.
  for (auto& [w, other] : surfaces_)
    if (other.info.owner == id && other.info.title.empty()) PublishName(w, other);
  XFlush(dpy_);
}

std::string X11Backend::ShownTitle(const SurfaceState& s) {
  const SurfaceState* at = &s;
  for (int depth = 0; depth < 8 && at->info.title.empty() && at->info.owner; ++depth) {
    const SurfaceState* owner = Find(at->info.owner);
    if (!owner) break;
    at = owner;
  }
  return at->info.title;
}

void X11Backend::PublishName(::Window w, const SurfaceState& s) {
  std::u32string title = Cp1251ToU32(ShownTitle(s));
  std::string utf8 = Cp1251ToUtf8(ShownTitle(s));
  if (IsLatin1(title))
    SetBytesProperty(dpy_, w, XA_WM_NAME, XA_STRING, Latin1(title));
  else
    SetBytesProperty(dpy_, w, XA_WM_NAME, atoms_.utf8_string, utf8);
  SetBytesProperty(dpy_, w, atoms_.net_wm_name, atoms_.utf8_string, utf8);
}

// What another copy reads back: the Win32 class, the window's own text and its owner.
void X11Backend::PublishInfo(::Window w, SurfaceState& s) {
  SetBytesProperty(dpy_, w, atoms_.anketa_class, XA_STRING, s.info.class_name);
  SetBytesProperty(dpy_, w, atoms_.anketa_text, atoms_.utf8_string, Cp1251ToUtf8(s.info.title));
  ::Window owner = static_cast<::Window>(s.info.owner);
  SurfaceState* o = Find(s.info.owner);
  if (owner && o) {
    SetLongsProperty(dpy_, w, atoms_.anketa_owner, XA_WINDOW, {static_cast<long>(owner)});
  } else {
    XDeleteProperty(dpy_, w, atoms_.anketa_owner);
  }
  // A window owned by one on screen is its transient; windows owned by the hidden
  // application window stay in the desktop's task list.
  if (owner && o && o->mapped)
    XSetTransientForHint(dpy_, w, owner);
  else
    XDeleteProperty(dpy_, w, atoms_.wm_transient_for);
  PublishName(w, s);
}

void X11Backend::SendRootMessage(::Window about, Atom type, long l0, long l1, long l2, long l3,
                                 long l4) {
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = about;
  ev.xclient.message_type = type;
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = l0;
  ev.xclient.data.l[1] = l1;
  ev.xclient.data.l[2] = l2;
  ev.xclient.data.l[3] = l3;
  ev.xclient.data.l[4] = l4;
  XSendEvent(dpy_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
}

bool X11Backend::BeginDesktopMove(SurfaceId id, POINT cursor) {
  SurfaceState* s = Find(id);
  if (!s || !s->mapped || !HasWindowManager()) return false;
  // The window manager needs the pointer: give up the grab the button press made.
  XUngrabPointer(dpy_, CurrentTime);
  SendRootMessage(static_cast<::Window>(id), atoms_.net_wm_moveresize, ToScreen(cursor.x),
                  ToScreen(cursor.y), kMoveResizeMove, Button1, kSourceApplication);
  XFlush(dpy_);
  // The release ends the window manager's move and never reaches us.
  BackendEvent up;
  up.kind = BackendEvent::Kind::kMouseButton;
  up.surface = id;
  up.point = cursor;
  up.button = 0;
  up.down = false;
  pending_.push_back(up);
  return true;
}

} // namespace win32::x11
