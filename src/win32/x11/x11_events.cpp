// X events in, backend events out; waits on the connection with a time-out.
#include <X11/Xutil.h>
#include <poll.h>
#include <winuser.h>

#include <algorithm>
#include <cerrno>

#include "win32/core/cp1251.h"
#include "win32/x11/x11_backend.h"
#include "win32/x11/x11_keys.h"
#include "win32/x11/x11_remote.h"

namespace win32::x11 {

namespace {

using Kind = BackendEvent::Kind;

BackendEvent Make(Kind kind, ::Window w) {
  BackendEvent e;
  e.kind = kind;
  e.surface = static_cast<SurfaceId>(w);
  return e;
}

// X buttons 1, 2, 3 are left, middle, right; ours are 0 left, 1 right, 2 middle.
int ButtonIndex(unsigned x_button) {
  switch (x_button) {
  case Button1:
    return 0;
  case Button2:
    return 2;
  case Button3:
    return 1;
  default:
    return -1;
  }
}

UINT HotKeyModifiers(unsigned state) {
  UINT m = 0;
  if (state & ShiftMask) m |= MOD_SHIFT;
  if (state & ControlMask) m |= MOD_CONTROL;
  if (state & Mod1Mask) m |= MOD_ALT;
  if (state & Mod4Mask) m |= MOD_WIN;
  return m;
}

// The key's code is that of its plain symbol; a layout whose first group is not Latin still
// names the key by its Latin letter.
UINT VkOfKey(XKeyEvent& ev) {
  for (int index = 0; index < 4; ++index)
    if (UINT vk = VkFromKeysym(XLookupKeysym(&ev, index))) return vk;
  return 0;
}

BYTE CharOfKey(XKeyEvent& ev) {
  char buf[16];
  KeySym keysym = NoSymbol;
  int n = XLookupString(&ev, buf, sizeof buf, &keysym, nullptr);
  auto first = static_cast<unsigned char>(buf[0]);
  if (n == 1 && (first < 0x20 || first == 0x7F)) return first; // Ctrl+letter and the like
  return Cp1251FromKeysym(keysym);
}

} // namespace

std::optional<BackendEvent> X11Backend::PollEvent() {
  if (pending_.empty()) Drain();
  if (pending_.empty()) return std::nullopt;
  BackendEvent e = pending_.front();
  pending_.pop_front();
  return e;
}

// Reads what the server has sent until something for the window system turns up. The input
// method sees every event first and keeps those it needs for itself.
void X11Backend::Drain() {
  while (pending_.empty() && XPending(dpy_) > 0) {
    XEvent ev;
    XNextEvent(dpy_, &ev);
    if (XFilterEvent(&ev, None)) continue;
    Translate(ev);
  }
}

bool X11Backend::ConnectionHasData(int timeout_ms) {
  pollfd p{ConnectionNumber(dpy_), POLLIN, 0};
  return poll(&p, 1, timeout_ms) > 0;
}

// Sleeps in one poll() on the connection and the caller's descriptors: no time passes in
// the program while it waits.
void X11Backend::WaitForEvent(std::optional<DWORD> deadline, std::vector<pollfd>& descriptors) {
  if (!pending_.empty() || XPending(dpy_) > 0) return;
  int timeout = -1;
  if (deadline) {
    auto left = static_cast<int32_t>(*deadline - NowMs());
    if (left <= 0) return;
    timeout = left;
  }
  descriptors.push_back(pollfd{ConnectionNumber(dpy_), POLLIN, 0});
  while (poll(descriptors.data(), descriptors.size(), timeout) < 0 && errno == EINTR) {
  }
  descriptors.pop_back();
}

void X11Backend::Translate(XEvent& ev) {
  switch (ev.type) {
  case Expose:
    if (ev.xexpose.count == 0 && IsOurs(ev.xexpose.window))
      pending_.push_back(Make(Kind::kExpose, ev.xexpose.window));
    break;
  case ConfigureNotify:
    TranslateConfigure(ev.xconfigure);
    break;
  case FocusIn:
  case FocusOut: {
    const XFocusChangeEvent& f = ev.xfocus;
    // A grab (ours for a hot key, or a menu of the desktop) does not move the focus.
    if (f.mode == NotifyGrab || f.mode == NotifyUngrab) break;
    if (f.detail == NotifyPointer || f.detail == NotifyInferior) break;
    if (f.serial < focus_serial_) break;
    if (ev.type == FocusIn) focus_target_ = f.window;
    if (ev.type == FocusOut && focus_target_ == f.window) focus_target_ = None;
    if (IsOurs(f.window))
      pending_.push_back(Make(ev.type == FocusIn ? Kind::kFocusIn : Kind::kFocusOut, f.window));
    break;
  }
  case KeyPress:
  case KeyRelease:
    last_time_ = ev.xkey.time;
    TranslateKey(ev.xkey);
    break;
  case ButtonPress:
  case ButtonRelease: {
    last_time_ = ev.xbutton.time;
    int b = ButtonIndex(ev.xbutton.button);
    if (b < 0 || !IsOurs(ev.xbutton.window)) break;
    BackendEvent e = Make(Kind::kMouseButton, ev.xbutton.window);
    e.point = FromScreen(ev.xbutton.x_root, ev.xbutton.y_root);
    e.button = b;
    e.down = ev.type == ButtonPress;
    pending_.push_back(e);
    break;
  }
  case MotionNotify: {
    last_time_ = ev.xmotion.time;
    if (!IsOurs(ev.xmotion.window)) break;
    // Only the latest of a run of moves matters.
    if (XEventsQueued(dpy_, QueuedAlready) > 0) {
      XEvent next;
      XPeekEvent(dpy_, &next);
      if (next.type == MotionNotify && next.xmotion.window == ev.xmotion.window) break;
    }
    BackendEvent e = Make(Kind::kMouseMove, ev.xmotion.window);
    e.point = FromScreen(ev.xmotion.x_root, ev.xmotion.y_root);
    pending_.push_back(e);
    break;
  }
  case ClientMessage:
    TranslateClientMessage(ev.xclient);
    break;
  case SelectionRequest:
    AnswerSelectionRequest(ev.xselectionrequest);
    break;
  case SelectionClear:
    if (ev.xselectionclear.selection == atoms_.clipboard) clipboard_owned_ = false;
    break;
  case PropertyNotify:
    last_time_ = ev.xproperty.time;
    break;
  case MappingNotify:
    XRefreshKeyboardMapping(&ev.xmapping);
    break;
  default:
    break;
  }
}

void X11Backend::TranslateKey(XKeyEvent& ev) {
  if (ev.window == root_) {
    // Keys reach the root window only through our grabs.
    if (ev.type != KeyPress) return;
    BackendEvent e = Make(Kind::kHotKey, 0);
    e.vk = VkOfKey(ev);
    e.modifiers = HotKeyModifiers(ev.state);
    if (e.vk) pending_.push_back(e);
    return;
  }
  if (!IsOurs(ev.window)) return;
  if (ev.type == KeyPress && ime_->Composes(ev.window)) {
    TranslateComposedKey(ev);
    return;
  }
  BackendEvent e = Make(Kind::kKey, ev.window);
  e.vk = VkOfKey(ev);
  e.down = ev.type == KeyPress;
  e.ch = e.down ? CharOfKey(ev) : 0;
  if (e.vk || e.ch) pending_.push_back(e);
}

// A key pressed while a control that takes text has the focus: the input method says what it
// types, in Windows-1251 with '?' for what the code page lacks.
void X11Backend::TranslateComposedKey(XKeyEvent& ev) {
  ComposedKey typed = ime_->Lookup(ev);
  std::string text = Utf8ToCp1251(typed.utf8);
  if (typed.kind == ComposedKey::Kind::kKey) {
    BackendEvent e = Make(Kind::kKey, ev.window);
    e.vk = VkOfKey(ev);
    e.down = true;
    e.ch = text.empty() ? 0 : static_cast<BYTE>(text[0]);
    if (e.vk || e.ch) pending_.push_back(e);
    if (!text.empty()) text.erase(0, 1); // a key that typed more than one character
  }
  if (typed.kind == ComposedKey::Kind::kNothing || text.empty()) return;
  BackendEvent e = Make(Kind::kText, ev.window);
  e.text = std::move(text);
  pending_.push_back(e);
}

// Reports moves that the desktop made; those we asked for ourselves come back and are
// recognised by their position on the screen.
void X11Backend::TranslateConfigure(const XConfigureEvent& ev) {
  auto it = surfaces_.find(ev.window);
  if (it == surfaces_.end()) return;
  SurfaceState& s = it->second;
  POINT at{ev.x, ev.y};
  if (!ev.send_event) {
    int x = 0, y = 0;
    ::Window child = None;
    if (!XTranslateCoordinates(dpy_, ev.window, root_, 0, 0, &x, &y, &child)) return;
    at = POINT{x, y};
  }
  auto seen = std::find_if(s.expected.begin(), s.expected.end(),
                           [at](const POINT& p) { return p.x == at.x && p.y == at.y; });
  if (seen != s.expected.end()) {
    s.expected.erase(s.expected.begin(), seen + 1);
    return;
  }
  at = FromScreen(at.x, at.y);
  if (at.x == s.rect.left && at.y == s.rect.top) return;
  s.rect =
      RECT{at.x, at.y, at.x + (s.rect.right - s.rect.left), at.y + (s.rect.bottom - s.rect.top)};
  BackendEvent e = Make(Kind::kMoved, ev.window);
  e.point = at;
  pending_.push_back(e);
}

void X11Backend::TranslateClientMessage(const XClientMessageEvent& ev) {
  if (ev.format != 32 || !IsOurs(ev.window)) return;
  if (ev.message_type == atoms_.wm_protocols) {
    auto protocol = static_cast<Atom>(ev.data.l[0]);
    if (protocol == atoms_.wm_delete_window) {
      pending_.push_back(Make(Kind::kClose, ev.window));
    } else if (protocol == atoms_.net_wm_ping) {
      XEvent reply{};
      reply.xclient = ev;
      reply.xclient.window = root_;
      XSendEvent(dpy_, root_, False, SubstructureNotifyMask | SubstructureRedirectMask, &reply);
      XFlush(dpy_);
    }
    return;
  }
  if (ev.message_type != atoms_.anketa_command) return;
  auto msg = static_cast<UINT>(static_cast<unsigned long>(ev.data.l[0]) & 0xFFFFFFFFu);
  auto wparam = static_cast<WPARAM>(static_cast<unsigned long>(ev.data.l[1]) & 0xFFFFFFFFu);
  if (!IsRemoteCommand(msg, wparam)) return;
  BackendEvent e = Make(Kind::kRemoteCommand, ev.window);
  e.msg = msg;
  e.wparam = wparam;
  e.lparam = static_cast<LPARAM>(static_cast<int32_t>(ev.data.l[2]));
  pending_.push_back(e);
}

} // namespace win32::x11
