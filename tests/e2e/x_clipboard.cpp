/*
 * PasteUtf8 acts as a requesting client: on a connection of its own it asks the CLIPBOARD owner
 * for UTF8_STRING into a property of a 1x1 window and reads the answer. ClipboardOffer acts as the
 * owner: its constructor starts a thread that claims CLIPBOARD on its own connection and answers
 * requests until the destructor sets stop_, and owned_ tells the test whether the claim still
 * holds.
 */
#include "e2e/x_clipboard.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <vector>

#include "e2e/x_user.h"

namespace e2e {

std::optional<std::string> PasteUtf8(const std::string& display) {
  Display* d = XOpenDisplay(display.c_str());
  if (!d) return std::nullopt;
  ::Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
  const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
  const Atom into = XInternAtom(d, "PASTED_HERE", False);
  XConvertSelection(d, XInternAtom(d, "CLIPBOARD", False), utf8, into, w, CurrentTime);
  XFlush(d);
  std::optional<std::string> text;
  XEvent ev;
  const bool answered =
      WaitFor([&] { return XCheckTypedWindowEvent(d, w, SelectionNotify, &ev) == True; }, 3000);
  // A property of None in the answer means the owner refused the conversion, and text then stays
  // nullopt.
  if (answered && ev.xselection.property == into) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    // True deletes the property as it is read; the length counts 32-bit units, so up to 4 MiB is
    // read.
    if (XGetWindowProperty(d, w, into, 0, 1 << 20, True, AnyPropertyType, &type, &format, &count,
                           &after, &data) == Success &&
        data) {
      if (type == utf8 && format == 8) text = std::string(reinterpret_cast<char*>(data), count);
      XFree(data);
    }
  }
  XCloseDisplay(d);
  return text;
}

ClipboardOffer::ClipboardOffer(const std::string& display, std::string utf8)
    : display_(display), text_(std::move(utf8)) {
  thread_ = std::thread([this] { Serve(); });
  // Returns after three seconds even when the claim failed; owned() tells the caller.
  WaitFor([this] { return owned_.load(); }, 3000);
}

ClipboardOffer::~ClipboardOffer() {
  stop_ = true;
  thread_.join();
}

void ClipboardOffer::Serve() {
  Display* d = XOpenDisplay(display_.c_str());
  if (!d) return;
  ::Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
  const Atom clipboard = XInternAtom(d, "CLIPBOARD", False);
  const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
  const Atom targets = XInternAtom(d, "TARGETS", False);
  XSetSelectionOwner(d, clipboard, w, CurrentTime);
  XSync(d, False);
  // Read back after XSync, so owned_ reflects what the server recorded.
  owned_ = XGetSelectionOwner(d, clipboard) == w;
  while (!stop_) {
    pollfd p{ConnectionNumber(d), POLLIN, 0};
    // Waits on the socket only when Xlib holds nothing queued, because events already read into
    // its queue would not wake poll; the 50 ms limit caps how long stop_ goes unseen.
    if (XPending(d) == 0) poll(&p, 1, 50);
    while (XPending(d) > 0) {
      XEvent ev;
      XNextEvent(d, &ev);
      if (ev.type == SelectionClear) owned_ = false;
      if (ev.type != SelectionRequest) continue;
      const XSelectionRequestEvent& req = ev.xselectionrequest;
      XSelectionEvent reply{};
      reply.type = SelectionNotify;
      reply.requestor = req.requestor;
      reply.selection = req.selection;
      reply.target = req.target;
      reply.time = req.time;
      // A requestor that names no property gets the answer in a property named after the target.
      reply.property = req.property == None ? req.target : req.property;
      if (req.target == utf8) {
        XChangeProperty(d, req.requestor, reply.property, utf8, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(text_.data()),
                        static_cast<int>(text_.size()));
      } else if (req.target == targets) {
        std::vector<long> offered{static_cast<long>(targets), static_cast<long>(utf8)};
        XChangeProperty(d, req.requestor, reply.property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(offered.data()),
                        static_cast<int>(offered.size()));
      } else {
        reply.property = None;
      }
      // An empty event mask sends the notice to the client that created the requestor window.
      XSendEvent(d, req.requestor, False, 0, reinterpret_cast<XEvent*>(&reply));
      XFlush(d);
    }
  }
  XCloseDisplay(d);
}

} // namespace e2e
