// The CLIPBOARD selection with another X client: our text in the formats others ask for,
// and text that another client owns, read without ever hanging.
#include "x11_fixture.h" // first: Xlib's macros must not meet GoogleTest's names

#include <X11/Xatom.h>
#include <poll.h>

#include <atomic>
#include <chrono>
#include <future>
#include <map>
#include <thread>

#include "win32/x11/x11_properties.h"

namespace x11test {
namespace {

using win32::x11::PropertyValue;
using win32::x11::ReadProperty;

bool WaitFor(Display* d, int type, XEvent* ev, int timeout_ms) {
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (std::chrono::steady_clock::now() < until) {
    if (XCheckTypedEvent(d, type, ev)) return true;
    pollfd p{ConnectionNumber(d), POLLIN, 0};
    poll(&p, 1, 10);
  }
  return false;
}

// Another program asking for the clipboard in each of `targets`.
std::map<std::string, std::optional<PropertyValue>>
RequestAll(const std::string& display, const std::vector<std::string>& targets) {
  std::map<std::string, std::optional<PropertyValue>> out;
  Display* d = XOpenDisplay(display.c_str());
  if (!d) return out;
  ::Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
  Atom clipboard = XInternAtom(d, "CLIPBOARD", False);
  Atom property = XInternAtom(d, "OTHER_PROGRAM_PASTE", False);
  for (const std::string& t : targets) {
    XConvertSelection(d, clipboard, XInternAtom(d, t.c_str(), False), property, w, CurrentTime);
    XEvent ev;
    if (WaitFor(d, SelectionNotify, &ev, 3000) && ev.xselection.property != None)
      out[t] = ReadProperty(d, w, property, true);
    else
      out[t] = std::nullopt;
  }
  XCloseDisplay(d);
  return out;
}

// Another program owning the clipboard and answering as `answer` says.
class OtherOwner {
public:
  // target name -> (type, bytes); targets not listed are refused. `silent`: never answers.
  OtherOwner(const std::string& display, std::map<std::string, std::string> answers,
             bool silent = false)
      : thread_([this, display, answers, silent] { Run(display, answers, silent); }) {
    while (!ready_)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ~OtherOwner() {
    stop_ = true;
    thread_.join();
  }

private:
  void Run(const std::string& display, const std::map<std::string, std::string>& answers,
           bool silent) {
    Display* d = XOpenDisplay(display.c_str());
    ::Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(d, XInternAtom(d, "CLIPBOARD", False), w, CurrentTime);
    XSync(d, False);
    ready_ = true;
    while (!stop_) {
      XEvent ev;
      if (!WaitFor(d, SelectionRequest, &ev, 20) || silent) continue;
      const XSelectionRequestEvent& req = ev.xselectionrequest;
      XEvent reply{};
      reply.xselection.type = SelectionNotify;
      reply.xselection.requestor = req.requestor;
      reply.xselection.selection = req.selection;
      reply.xselection.target = req.target;
      reply.xselection.time = req.time;
      char* name = XGetAtomName(d, req.target);
      auto it = answers.find(name);
      XFree(name);
      if (it != answers.end()) {
        XChangeProperty(d, req.requestor, req.property, req.target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(it->second.data()),
                        static_cast<int>(it->second.size()));
        reply.xselection.property = req.property;
      }
      XSendEvent(d, req.requestor, False, NoEventMask, &reply);
      XFlush(d);
    }
    XCloseDisplay(d);
  }

  std::atomic<bool> ready_{false}, stop_{false};
  std::thread thread_;
};

class X11Clipboard : public X11Test {
protected:
  std::map<std::string, std::optional<PropertyValue>>
  PasteElsewhere(const std::vector<std::string>& targets) {
    auto job = std::async(std::launch::async, RequestAll, display(), targets);
    bool done = PumpUntil(
        [&] { return job.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 10000);
    EXPECT_TRUE(done);
    return job.get();
  }
};

TEST_F(X11Clipboard, OurTextGoesOutAsUtf8StringAndText) {
  const std::string text = "\xD0\x9F\xD1\x80\xD0\xB8, world \xE2\x9C\x93\r\n"; // "При, world ✓"
  backend_->OfferClipboardUtf8(text);
  auto got = PasteElsewhere({"TARGETS", "UTF8_STRING", "STRING", "TEXT", "image/png"});

  ASSERT_TRUE(got["TARGETS"]);
  std::vector<std::string> names;
  for (long a : got["TARGETS"]->longs) {
    char* n = XGetAtomName(other_, static_cast<Atom>(a));
    names.push_back(n);
    XFree(n);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"TARGETS", "UTF8_STRING", "STRING", "TEXT"}));
  ASSERT_TRUE(got["UTF8_STRING"]);
  EXPECT_EQ(got["UTF8_STRING"]->bytes, text);
  ASSERT_TRUE(got["TEXT"]);
  EXPECT_EQ(got["TEXT"]->bytes, text);
  ASSERT_TRUE(got["STRING"]);
  EXPECT_EQ(got["STRING"]->type, XA_STRING);
  EXPECT_EQ(got["STRING"]->bytes, "???, world ?\r\n"); // Latin-1 has no Cyrillic
  EXPECT_FALSE(got["image/png"]);

  // Asked of ourselves, the text comes back byte for byte.
  EXPECT_EQ(backend_->ReadClipboardUtf8(), text);
}

TEST_F(X11Clipboard, LargeTextGoesOutWhole) {
  std::string text;
  for (int i = 0; text.size() < 400 * 1024; ++i)
    text += "\xD0\x90\xE6\x97\xA5 line " + std::to_string(i) + "\r\n";
  backend_->OfferClipboardUtf8(text);
  auto got = PasteElsewhere({"UTF8_STRING"});
  ASSERT_TRUE(got["UTF8_STRING"]);
  EXPECT_EQ(got["UTF8_STRING"]->bytes, text);
}

TEST_F(X11Clipboard, TextAnotherProgramOwnsIsReadInUtf8) {
  {
    OtherOwner owner(display(), {{"UTF8_STRING", "\xD0\x81\xD0\xBB\xD0\xBA\xD0\xB0"}});
    EXPECT_EQ(backend_->ReadClipboardUtf8(), std::string("\xD0\x81\xD0\xBB\xD0\xBA\xD0\xB0"));
  }
  {
    // A broken sequence is not passed on as it came.
    OtherOwner owner(display(), {{"UTF8_STRING", "a\xE6\x97"
                                                 "b"}});
    EXPECT_EQ(backend_->ReadClipboardUtf8(), std::string("a\xEF\xBF\xBD\xEF\xBF\xBD"
                                                         "b"));
  }
  {
    // An old program that knows Latin-1 only.
    OtherOwner owner(display(), {{"STRING", "na\xEFve"}});
    EXPECT_EQ(backend_->ReadClipboardUtf8(), std::string("na\xC3\xAFve"));
  }
  {
    // One that never answers costs a second, not a hang.
    OtherOwner owner(display(), {}, /*silent=*/true);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(backend_->ReadClipboardUtf8(), std::nullopt);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  }
  // Taking the clipboard back makes our own text the answer again.
  backend_->OfferClipboardUtf8("mine");
  EXPECT_EQ(backend_->ReadClipboardUtf8(), std::string("mine"));
}

} // namespace
} // namespace x11test
