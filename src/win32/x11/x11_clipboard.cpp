// The CLIPBOARD selection: our text offered as UTF8_STRING, STRING and TEXT, and text that
// another program owns read with a time-out.
#include <X11/Xatom.h>

#include "win32/core/cp1251.h"
#include "win32/x11/x11_backend.h"
#include "win32/x11/x11_properties.h"

namespace win32::x11 {

namespace {

constexpr int kReplyTimeoutMs = 1000;

std::string Utf8ToLatin1(const std::string& utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const char32_t c = NextUtf8(utf8, i);
    out += static_cast<char>(c <= 0xFF ? c : '?');
  }
  return out;
}

std::string Latin1ToUtf8(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes)
    AppendUtf8(out, c);
  return out;
}

Bool MatchThunk(Display*, XEvent* ev, XPointer arg) {
  const auto* match = reinterpret_cast<const std::function<bool(const XEvent&)>*>(arg);
  return (*match)(*ev) ? True : False;
}

} // namespace

void X11Backend::OfferClipboardUtf8(const std::string& text) {
  clipboard_ = text;
  XSetSelectionOwner(dpy_, atoms_.clipboard, helper_, CurrentTime);
  clipboard_owned_ = XGetSelectionOwner(dpy_, atoms_.clipboard) == helper_;
}

std::string X11Backend::ClipboardAs(Atom target) const {
  return target == XA_STRING ? Utf8ToLatin1(clipboard_) : clipboard_;
}

void X11Backend::AnswerSelectionRequest(const XSelectionRequestEvent& req) {
  XEvent reply{};
  XSelectionEvent& r = reply.xselection;
  r.type = SelectionNotify;
  r.requestor = req.requestor;
  r.selection = req.selection;
  r.target = req.target;
  r.time = req.time;
  r.property = None;
  // Clients from before the property field was used leave it None: the target names it.
  Atom property = req.property == None ? req.target : req.property;
  // One ChangeProperty request must carry the whole text; larger texts are refused.
  long max_units = XExtendedMaxRequestSize(dpy_);
  if (max_units == 0) max_units = XMaxRequestSize(dpy_);
  const std::size_t max_bytes = static_cast<std::size_t>(max_units) * 4 - 64;
  if (req.selection == atoms_.clipboard && req.owner == helper_ && clipboard_owned_) {
    if (req.target == atoms_.targets) {
      std::vector<long> targets{static_cast<long>(atoms_.targets),
                                static_cast<long>(atoms_.utf8_string), static_cast<long>(XA_STRING),
                                static_cast<long>(atoms_.text)};
      SetLongsProperty(dpy_, req.requestor, property, XA_ATOM, targets);
      r.property = property;
    } else if (req.target == atoms_.utf8_string || req.target == atoms_.text ||
               req.target == XA_STRING) {
      Atom type = req.target == XA_STRING ? XA_STRING : atoms_.utf8_string;
      std::string data = ClipboardAs(type);
      if (data.size() <= max_bytes) {
        SetBytesProperty(dpy_, req.requestor, property, type, data);
        r.property = property;
      }
    }
  }
  XSendEvent(dpy_, req.requestor, False, NoEventMask, &reply);
  XFlush(dpy_);
}

// Waits for one matching event, leaving every other event queued for later.
bool X11Backend::WaitForMatch(const std::function<bool(const XEvent&)>& match, XEvent* out,
                              int timeout_ms) {
  DWORD deadline = NowMs() + static_cast<DWORD>(timeout_ms);
  for (;;) {
    if (XCheckIfEvent(
            dpy_, out, MatchThunk,
            reinterpret_cast<XPointer>(const_cast<std::function<bool(const XEvent&)>*>(&match))))
      return true;
    auto left = static_cast<int32_t>(deadline - NowMs());
    if (left <= 0) return false;
    ConnectionHasData(left);
  }
}

std::optional<std::string> X11Backend::ReadClipboardUtf8() {
  ::Window owner = XGetSelectionOwner(dpy_, atoms_.clipboard);
  if (owner == None) return std::nullopt;
  if (owner == helper_ && clipboard_owned_) return clipboard_;
  bool answered = false;
  if (auto text = ConvertClipboard(atoms_.utf8_string, &answered)) return text;
  // An owner that refused UTF-8 may still have Latin-1; one that said nothing gets no
  // second wait.
  if (!answered) return std::nullopt;
  return ConvertClipboard(XA_STRING, &answered);
}

std::optional<std::string> X11Backend::ConvertClipboard(Atom target, bool* answered) {
  *answered = false;
  Atom property = atoms_.anketa_selection;
  XDeleteProperty(dpy_, helper_, property);
  XConvertSelection(dpy_, atoms_.clipboard, target, property, helper_, CurrentTime);
  XEvent ev;
  ::Window helper = helper_;
  Atom clipboard = atoms_.clipboard;
  auto is_reply = [helper, clipboard](const XEvent& e) {
    return e.type == SelectionNotify && e.xselection.requestor == helper &&
           e.xselection.selection == clipboard;
  };
  if (!WaitForMatch(is_reply, &ev, kReplyTimeoutMs)) return std::nullopt;
  *answered = true;
  if (ev.xselection.property == None) return std::nullopt;
  auto value = ReadProperty(dpy_, helper_, property, true);
  if (!value) return std::nullopt;
  std::string bytes;
  if (value->type == atoms_.incr) {
    auto whole = ReadIncrementally(kReplyTimeoutMs);
    if (!whole) return std::nullopt;
    bytes = *whole;
  } else {
    bytes = value->bytes;
  }
  if (target == XA_STRING) return Latin1ToUtf8(bytes);
  // Malformed UTF-8 from another program is read as U+FFFD, never passed on as it came.
  std::string clean;
  for (size_t i = 0; i < bytes.size();)
    AppendUtf8(clean, NextUtf8(bytes, i));
  return clean;
}

// A large text comes in pieces: each new value of the property is one, an empty one ends it.
std::optional<std::string> X11Backend::ReadIncrementally(int timeout_ms) {
  Atom property = atoms_.anketa_selection;
  ::Window helper = helper_;
  auto is_piece = [helper, property](const XEvent& e) {
    return e.type == PropertyNotify && e.xproperty.window == helper &&
           e.xproperty.atom == property && e.xproperty.state == PropertyNewValue;
  };
  std::string whole;
  for (;;) {
    XEvent ev;
    if (!WaitForMatch(is_piece, &ev, timeout_ms)) return std::nullopt;
    auto piece = ReadProperty(dpy_, helper_, property, true);
    if (!piece) return std::nullopt;
    if (piece->bytes.empty()) return whole;
    whole += piece->bytes;
  }
}

} // namespace win32::x11
