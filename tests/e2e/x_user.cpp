/*
 * XUser acts as a person through one Xlib connection: Connect opens it and checks for XTest, and
 * every other member uses dpy_, so Connect comes first. TopWindows lists the root's children with
 * their inner geometry, WM_NAME and _ANKETA_WIN32_CLASS text, and Find and FindByTitle choose from
 * that list. Mouse and key methods fake input with XTest and call XSync after each event, so it
 * has reached the server before they return. Grab reads pixels off the root window, and WaitFor
 * polls a condition every 20 ms.
 */
#include "e2e/x_user.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <thread>

#include "win32/core/pixel_buffer.h"
#include "win32/core/png_writer.h"

namespace e2e {

namespace {

// A window that vanished between listing and asking must not end the test program.
int IgnoreErrors(Display*, XErrorEvent*) {
  // Returning 0 tells Xlib to carry on; the handler is set for the whole process, not just this
  // connection.
  return 0;
}

std::string StringProperty(Display* dpy, ::Window w, Atom property) {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(dpy, w, property, 0, 1024, False, AnyPropertyType, &type, &format, &count,
                         &after, &data) != Success ||
      !data)
    return {};
  // Only 8-bit data is taken as text; other formats give an empty string.
  std::string value = format == 8 ? std::string(reinterpret_cast<char*>(data), count) : "";
  XFree(data);
  return value;
}

void Pause(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace

XUser::~XUser() {
  Disconnect();
}

void XUser::Disconnect() {
  if (dpy_) XCloseDisplay(dpy_);
  dpy_ = nullptr;
}

bool XUser::Connect(const std::string& display) {
  dpy_ = XOpenDisplay(display.c_str());
  if (!dpy_) return false;
  XSetErrorHandler(IgnoreErrors);
  int event, error, major, minor;
  // When this is false because XTest is missing, dpy_ stays open until Disconnect or the
  // destructor.
  return XTestQueryExtension(dpy_, &event, &error, &major, &minor);
}

std::vector<TopWindow> XUser::TopWindows() {
  std::vector<TopWindow> found;
  ::Window root = DefaultRootWindow(dpy_), parent, *children = nullptr;
  unsigned count = 0;
  // XQueryTree lists children bottom of the stack first, so Find returns the lowest match.
  if (!XQueryTree(dpy_, root, &root, &parent, &children, &count)) return found;
  Atom kind = XInternAtom(dpy_, "_ANKETA_WIN32_CLASS", False);
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(dpy_, children[i], &a)) continue;
    TopWindow t;
    t.id = children[i];
    // x and y are the border's outer corner in root coordinates; a window at (100, 50) with a
    // 2-pixel border has its inside at (102, 52).
    t.place = {a.x + a.border_width, a.y + a.border_width, a.width, a.height};
    t.viewable = a.map_state == IsViewable;
    t.title = StringProperty(dpy_, t.id, XA_WM_NAME);
    t.kind = StringProperty(dpy_, t.id, kind);
    found.push_back(t);
  }
  if (children) XFree(children);
  return found;
}

std::optional<TopWindow> XUser::Find(const std::function<bool(const TopWindow&)>& match) {
  for (const TopWindow& t : TopWindows())
    if (match(t)) return t;
  return std::nullopt;
}

std::optional<TopWindow> XUser::FindByTitle(const std::string& title) {
  std::optional<TopWindow> best;
  for (const TopWindow& t : TopWindows())
    if (t.viewable && t.title == title &&
        (!best || t.place.width * t.place.height > best->place.width * best->place.height))
      best = t;
  return best;
}

void XUser::MoveTo(int x, int y) {
  XTestFakeMotionEvent(dpy_, DefaultScreen(dpy_), x, y, CurrentTime);
  XSync(dpy_, False);
}

void XUser::Click(int x, int y) {
  MoveTo(x, y);
  Pause(30);
  XTestFakeButtonEvent(dpy_, 1, True, CurrentTime);
  XSync(dpy_, False);
  Pause(30);
  XTestFakeButtonEvent(dpy_, 1, False, CurrentTime);
  XSync(dpy_, False);
}

void XUser::Drag(int from_x, int from_y, int to_x, int to_y) {
  MoveTo(from_x, from_y);
  Pause(30);
  XTestFakeButtonEvent(dpy_, 1, True, CurrentTime);
  XSync(dpy_, False);
  constexpr int kSteps = 10;
  for (int i = 1; i <= kSteps; ++i) {
    Pause(20);
    // Integer steps: from (0, 0) to (100, 55) the third step lands at (30, 16), and the tenth
    // lands exactly on the target.
    MoveTo(from_x + (to_x - from_x) * i / kSteps, from_y + (to_y - from_y) * i / kSteps);
  }
  Pause(50);
  XTestFakeButtonEvent(dpy_, 1, False, CurrentTime);
  XSync(dpy_, False);
}

void XUser::Key(unsigned long keysym, bool down) {
  KeyCode code = XKeysymToKeycode(dpy_, keysym);
  XTestFakeKeyEvent(dpy_, code, down, CurrentTime);
  XSync(dpy_, False);
}

void XUser::Tap(unsigned long keysym, bool alt) {
  if (alt)
    TapWith(XK_Alt_L, keysym);
  else
    TapWith(0, keysym);
}

void XUser::TapWith(unsigned long modifier, unsigned long keysym) {
  if (modifier) Key(modifier, true);
  Key(keysym, true);
  Pause(20);
  Key(keysym, false);
  if (modifier) Key(modifier, false);
  Pause(20);
}

Box XUser::ScreenBox() const {
  int screen = DefaultScreen(dpy_);
  return {0, 0, DisplayWidth(dpy_, screen), DisplayHeight(dpy_, screen)};
}

std::vector<uint32_t> XUser::Grab(const Box& area) {
  std::vector<uint32_t> pixels;
  // An area reaching past the screen makes XGetImage fail; IgnoreErrors swallows the error, and
  // the null image gives an empty vector.
  XImage* image = XGetImage(dpy_, DefaultRootWindow(dpy_), area.x, area.y, area.width, area.height,
                            AllPlanes, ZPixmap);
  if (!image) return pixels;
  pixels.reserve(size_t(area.width) * area.height);
  for (int y = 0; y < area.height; ++y)
    for (int x = 0; x < area.width; ++x)
      pixels.push_back(static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF);
  XDestroyImage(image);
  return pixels;
}

uint32_t XUser::Pixel(int x, int y) {
  std::vector<uint32_t> one = Grab({x, y, 1, 1});
  // Grabbed pixels are masked to 24 bits, so 0xFFFFFFFF cannot be one and marks a failed read.
  return one.empty() ? 0xFFFFFFFF : one[0];
}

bool XUser::SavePng(const Box& area, const std::string& path) {
  std::vector<uint32_t> pixels = Grab(area);
  if (pixels.empty()) return false;
  win32::PixelBuffer buffer{pixels.data(), area.width, area.height, area.width};
  return win32::WritePng(buffer, path);
}

bool WaitFor(const std::function<bool()>& done, int timeout_ms) {
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    // done runs before the deadline is checked, so even a zero time-out tries it once.
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= until) return false;
    Pause(20);
  }
}

} // namespace e2e
