// Top-level windows of other programs: enumeration, description and the few things we do
// to them. Another copy of this program is recognised by the properties we publish.
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include "win32/core/cp1251.h"
#include "win32/x11/x11_backend.h"
#include "win32/x11/x11_properties.h"
#include "win32/x11/x11_remote.h"

namespace win32::x11 {

namespace {

// _NET_ACTIVE_WINDOW source: done on the user's behalf, as a pager would.
constexpr long kSourcePager = 2;
// How deep a window manager's frame may hide the client window.
constexpr int kFrameDepth = 2;

std::string Latin1ToCp1251(const std::string& bytes) {
  std::u32string text;
  for (unsigned char c : bytes)
    text += static_cast<char32_t>(c);
  return U32ToCp1251(text);
}

std::string TextToCp1251(const PropertyValue& v, Atom utf8) {
  return v.type == utf8 ? Utf8ToCp1251(v.bytes) : Latin1ToCp1251(v.bytes);
}

// WM_CLASS holds two NUL-terminated strings: the instance, then the class.
std::string ResClass(const std::string& wm_class) {
  auto nul = wm_class.find('\0');
  if (nul == std::string::npos) return wm_class;
  std::string rest = wm_class.substr(nul + 1);
  auto end = rest.find('\0');
  return end == std::string::npos ? rest : rest.substr(0, end);
}

} // namespace

bool X11Backend::IsOurs(::Window w) const {
  return surfaces_.count(w) > 0;
}

bool X11Backend::IsAnketaWindow(::Window w) {
  return HasProperty(dpy_, w, atoms_.anketa_class);
}

// The window that a program made, below the frame a window manager put around it.
::Window X11Backend::ClientOf(::Window frame, int depth) {
  if (HasProperty(dpy_, frame, atoms_.wm_state)) return frame;
  if (depth == 0) return None;
  ::Window root = None, parent = None, *kids = nullptr;
  unsigned n = 0;
  if (!XQueryTree(dpy_, frame, &root, &parent, &kids, &n)) return None;
  ::Window found = None;
  for (unsigned i = n; i-- > 0 && !found;)
    found = ClientOf(kids[i], depth - 1);
  if (kids) XFree(kids);
  return found;
}

// The root's children come bottom to top. Never-mapped windows (another copy's application
// window) have no frame and no WM_STATE; without a window manager nothing has WM_STATE, so a
// window that names itself counts as well.
std::vector<ForeignId> X11Backend::ForeignWindows() {
  ::Window root = None, parent = None, *kids = nullptr;
  unsigned n = 0;
  if (!XQueryTree(dpy_, root_, &root, &parent, &kids, &n)) return {};
  std::vector<ForeignId> out;
  for (unsigned i = n; i-- > 0;) {
    ::Window top = kids[i];
    if (top == helper_ || IsOurs(top)) continue;
    ::Window client = ClientOf(top, kFrameDepth);
    if (!client && (IsAnketaWindow(top) || HasProperty(dpy_, top, XA_WM_CLASS) ||
                    HasProperty(dpy_, top, XA_WM_NAME)))
      client = top;
    if (client && !IsOurs(client)) out.push_back(static_cast<ForeignId>(client));
  }
  if (kids) XFree(kids);
  return out;
}

std::optional<ForeignWindowInfo> X11Backend::DescribeForeign(ForeignId id) {
  auto w = static_cast<::Window>(id);
  XWindowAttributes attrs{};
  if (!XGetWindowAttributes(dpy_, w, &attrs)) return std::nullopt;
  ForeignWindowInfo info;
  info.visible = attrs.map_state == IsViewable;
  if (auto c = ReadProperty(dpy_, w, atoms_.anketa_class)) {
    info.class_name = c->bytes;
  } else if (auto wm_class = ReadProperty(dpy_, w, XA_WM_CLASS)) {
    info.class_name = ResClass(wm_class->bytes);
  }
  if (auto t = ReadProperty(dpy_, w, atoms_.anketa_text)) {
    info.title = TextToCp1251(*t, atoms_.utf8_string);
  } else if (auto net = ReadProperty(dpy_, w, atoms_.net_wm_name)) {
    info.title = Utf8ToCp1251(net->bytes);
  } else if (auto name = ReadProperty(dpy_, w, XA_WM_NAME)) {
    info.title = TextToCp1251(*name, atoms_.utf8_string);
  }
  auto owner = ReadWindowProperty(dpy_, w, atoms_.anketa_owner);
  if (!owner) owner = ReadWindowProperty(dpy_, w, atoms_.wm_transient_for);
  if (owner && *owner != root_) info.owner = static_cast<ForeignId>(*owner);
  return info;
}

bool X11Backend::SendCommand(::Window to, UINT msg, WPARAM wparam, LPARAM lparam) {
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = to;
  ev.xclient.message_type = atoms_.anketa_command;
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = static_cast<long>(msg);
  ev.xclient.data.l[1] = static_cast<long>(static_cast<uint32_t>(wparam));
  ev.xclient.data.l[2] = static_cast<long>(static_cast<int32_t>(lparam));
  // An empty event mask delivers to the program that made the window.
  Status ok = XSendEvent(dpy_, to, False, NoEventMask, &ev);
  XFlush(dpy_);
  return ok != 0;
}

bool X11Backend::ActivateForeign(ForeignId id) {
  auto w = static_cast<::Window>(id);
  XWindowAttributes attrs{};
  if (!XGetWindowAttributes(dpy_, w, &attrs)) return false;
  // Another copy activates its own window, which keeps its window system in step.
  if (IsAnketaWindow(w)) SendCommand(w, WM_ACTIVATE, 0, 0);
  if (attrs.map_state == IsViewable) {
    if (HasWindowManager()) {
      SendRootMessage(w, atoms_.net_active_window, kSourcePager, last_time_, 0);
    } else {
      XRaiseWindow(dpy_, w);
      XSetInputFocus(dpy_, w, RevertToPointerRoot, CurrentTime);
    }
  }
  XFlush(dpy_);
  return true;
}

bool X11Backend::PostToForeign(ForeignId id, UINT msg, WPARAM wparam, LPARAM lparam) {
  // Only restore and focus travel as posted messages; show and activate have their calls.
  if (!IsRemoteCommand(msg, wparam) || msg == WM_SHOWWINDOW || msg == WM_ACTIVATE) return false;
  auto w = static_cast<::Window>(id);
  XWindowAttributes attrs{};
  if (!XGetWindowAttributes(dpy_, w, &attrs)) return false;
  return SendCommand(w, msg, wparam, lparam);
}

bool X11Backend::ShowForeign(ForeignId id, int cmd) {
  auto w = static_cast<::Window>(id);
  XWindowAttributes attrs{};
  if (!XGetWindowAttributes(dpy_, w, &attrs)) return false;
  bool was_visible = attrs.map_state != IsUnmapped;
  if (IsAnketaWindow(w)) {
    if (cmd >= 0 && IsRemoteCommand(WM_SHOWWINDOW, static_cast<WPARAM>(cmd)))
      SendCommand(w, WM_SHOWWINDOW, static_cast<WPARAM>(cmd), 0);
  } else if (cmd == SW_HIDE) {
    XWithdrawWindow(dpy_, w, screen_);
  } else if (cmd == SW_MINIMIZE || cmd == SW_SHOWMINIMIZED || cmd == SW_SHOWMINNOACTIVE) {
    XIconifyWindow(dpy_, w, screen_);
  } else {
    XMapRaised(dpy_, w);
  }
  XFlush(dpy_);
  return was_visible;
}

} // namespace win32::x11
