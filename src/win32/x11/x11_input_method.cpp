#include "win32/x11/x11_input_method.h"

#include <X11/Xutil.h>
#include <langinfo.h>

#include <clocale>
#include <cstring>
#include <vector>

namespace win32::x11 {

namespace {

// The input method draws nothing of its own in or beside our windows.
constexpr XIMStyle kStyle = XIMPreeditNothing | XIMStatusNothing;

bool OffersStyle(XIM im) {
  XIMStyles* styles = nullptr;
  if (XGetIMValues(im, XNQueryInputStyle, &styles, nullptr) != nullptr || !styles) return false;
  bool found = false;
  for (unsigned short i = 0; i < styles->count_styles; ++i)
    found = found || styles->supported_styles[i] == kStyle;
  XFree(styles);
  return found;
}

// The method that the modifiers name (the user's XMODIFIERS for ""), when it offers our style.
XIM OpenWith(Display* dpy, const char* modifiers) {
  if (!XSetLocaleModifiers(modifiers)) return nullptr;
  XIM im = XOpenIM(dpy, nullptr, nullptr, nullptr);
  if (im && !OffersStyle(im)) {
    XCloseIM(im);
    im = nullptr;
  }
  return im;
}

} // namespace

InputMethod::InputMethod(Display* dpy, long window_mask) : dpy_(dpy), window_mask_(window_mask) {
  const char* before = std::setlocale(LC_CTYPE, nullptr);
  saved_locale_ = before ? before : "C";
  const char* now = std::setlocale(LC_CTYPE, "");
  if (!now || std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0 || !XSupportsLocale()) {
    std::setlocale(LC_CTYPE, saved_locale_.c_str());
    return;
  }
  locale_taken_ = true;
}

void InputMethod::Open() {
  if (!locale_taken_ || opened_) return;
  opened_ = true;
  // A method named but not running leaves Xlib's own, which knows the Compose sequences.
  im_ = OpenWith(dpy_, "");
  if (!im_) im_ = OpenWith(dpy_, "@im=none");
  if (im_)
    WatchForLoss();
  else
    WaitForServer();
}

InputMethod::~InputMethod() {
  for (auto& [w, c] : contexts_)
    if (c.ic) XDestroyIC(c.ic);
  if (im_)
    XCloseIM(im_);
  else if (opened_)
    XUnregisterIMInstantiateCallback(dpy_, nullptr, nullptr, nullptr, Instantiated, Self());
  if (locale_taken_) std::setlocale(LC_CTYPE, saved_locale_.c_str());
}

void InputMethod::WatchForLoss() {
  XIMCallback destroyed{Self(), Destroyed};
  XSetIMValues(im_, XNDestroyCallback, &destroyed, nullptr);
}

// Until the user's input method server (re)appears, keys go the plain way.
void InputMethod::WaitForServer() {
  XSetLocaleModifiers("");
  XRegisterIMInstantiateCallback(dpy_, nullptr, nullptr, nullptr, Instantiated, Self());
}

// The server went away, and its contexts with it.
void InputMethod::Destroyed(XIM, XPointer self, XPointer) {
  auto* me = reinterpret_cast<InputMethod*>(self);
  me->im_ = nullptr;
  for (auto& [w, c] : me->contexts_)
    c.ic = nullptr;
  me->WaitForServer();
}

// A server is there again: the windows whose controls have the focus get contexts at once.
void InputMethod::Instantiated(Display*, XPointer self, XPointer) {
  auto* me = reinterpret_cast<InputMethod*>(self);
  if (me->im_) return;
  me->im_ = OpenWith(me->dpy_, "");
  if (!me->im_) return;
  me->WatchForLoss();
  XUnregisterIMInstantiateCallback(me->dpy_, nullptr, nullptr, nullptr, Instantiated, self);
  for (auto& [w, c] : me->contexts_)
    if (c.focused) me->Attach(w, c);
}

// A context for the window, focused when the window's control is, with the events the input
// method needs added to the window's own.
void InputMethod::Attach(::Window w, Context& c) {
  c.ic = XCreateIC(im_, XNInputStyle, kStyle, XNClientWindow, w, XNFocusWindow, w, nullptr);
  if (!c.ic) return;
  unsigned long filter = 0;
  XGetICValues(c.ic, XNFilterEvents, &filter, nullptr);
  XSelectInput(dpy_, w, window_mask_ | static_cast<long>(filter));
  if (c.focused) XSetICFocus(c.ic);
}

void InputMethod::SetTextInput(::Window w, bool on) {
  if (!locale_taken_) return;
  if (on) Open();
  Context& c = contexts_[w];
  if (c.focused == on) return;
  c.focused = on;
  if (!c.ic) {
    if (on && im_) Attach(w, c);
    return;
  }
  if (on) {
    XSetICFocus(c.ic);
    return;
  }
  // Half a sequence typed before the control lost the focus is dropped.
  XUnsetICFocus(c.ic);
  if (char* left = Xutf8ResetIC(c.ic)) XFree(left);
}

void InputMethod::Forget(::Window w) {
  auto it = contexts_.find(w);
  if (it == contexts_.end()) return;
  if (it->second.ic) XDestroyIC(it->second.ic);
  contexts_.erase(it);
}

bool InputMethod::Composes(::Window w) const {
  auto it = contexts_.find(w);
  return im_ && it != contexts_.end() && it->second.ic && it->second.focused;
}

// A press with a key of its own gives that key and what it types; text the method commits
// with no key behind it (key code 0, or characters alone) is text.
ComposedKey InputMethod::Lookup(XKeyEvent& ev) {
  ComposedKey out;
  auto it = contexts_.find(ev.window);
  if (it == contexts_.end() || !it->second.ic) return out;
  std::vector<char> buf(64);
  KeySym keysym = NoSymbol;
  Status status = XLookupNone;
  int n = Xutf8LookupString(it->second.ic, &ev, buf.data(), static_cast<int>(buf.size()), &keysym,
                            &status);
  if (status == XBufferOverflow) {
    buf.resize(static_cast<size_t>(n));
    n = Xutf8LookupString(it->second.ic, &ev, buf.data(), static_cast<int>(buf.size()), &keysym,
                          &status);
  }
  bool chars = (status == XLookupChars || status == XLookupBoth) && n > 0;
  bool key = (status == XLookupKeySym || status == XLookupBoth) && ev.keycode != 0;
  if (chars) out.utf8.assign(buf.data(), static_cast<size_t>(n));
  if (key) {
    out.kind = ComposedKey::Kind::kKey;
    out.keysym = keysym;
  } else if (chars) {
    out.kind = ComposedKey::Kind::kText;
  }
  return out;
}

} // namespace win32::x11
