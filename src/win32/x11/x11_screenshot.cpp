/*
 * Reads back the X screen as 0x00RRGGBB pixels and can write them to a PNG file. GrabScreen copies
 * the whole root window in one request, then converts each pixel using the default visual's red,
 * green and blue masks. SaveScreenshot opens its own connection and closes it before writing the
 * file. It reports each failing step through its error string.
 */
#include "win32/x11/x11_screenshot.h"

#include <X11/Xutil.h>

#include <bit>

#include "win32/core/png_writer.h"

namespace win32::x11 {

namespace {

uint32_t Channel(unsigned long pixel, unsigned long mask) {
  if (!mask) return 0;
  // Isolates the channel's bits and shifts them down to bit 0, whatever position the mask has.
  unsigned long v = (pixel & mask) >> std::countr_zero(mask);
  int bits = std::popcount(mask);
  // Wider channels keep their top 8 bits; narrower ones are stretched to 0..255. With a 5-bit
  // mask, 31 gives 255 and 16 gives 16*255/31 = 131.
  return static_cast<uint32_t>(bits >= 8 ? v >> (bits - 8) : (v * 255) / ((1ul << bits) - 1));
}

} // namespace

ScreenImage GrabScreen(Display* dpy) {
  ScreenImage out;
  int screen = DefaultScreen(dpy);
  int w = DisplayWidth(dpy, screen), h = DisplayHeight(dpy, screen);
  XImage* img = XGetImage(dpy, RootWindow(dpy, screen), 0, 0, w, h, AllPlanes, ZPixmap);
  // An image that cannot be read leaves width, height and pixels empty, which SaveScreenshot
  // treats as failure.
  if (!img) return out;
  Visual* v = DefaultVisual(dpy, screen);
  out.width = w;
  out.height = h;
  out.pixels.resize(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      unsigned long p = XGetPixel(img, x, y);
      out.pixels[static_cast<std::size_t>(y) * w + x] =
          Channel(p, v->red_mask) << 16 | Channel(p, v->green_mask) << 8 | Channel(p, v->blue_mask);
    }
  XDestroyImage(img);
  return out;
}

bool SaveScreenshot(const char* display_name, const std::string& path, std::string* error) {
  Display* dpy = XOpenDisplay(display_name);
  if (!dpy) {
    *error = std::string("cannot open the X display ") + XDisplayName(display_name);
    return false;
  }
  ScreenImage image = GrabScreen(dpy);
  XCloseDisplay(dpy);
  if (image.pixels.empty()) {
    *error = "cannot read the screen's pixels";
    return false;
  }
  // The rows are packed with no gap, so the stride equals the width.
  PixelBuffer view{image.pixels.data(), image.width, image.height, image.width};
  if (!WritePng(view, path)) {
    *error = "cannot write " + path;
    return false;
  }
  return true;
}

} // namespace win32::x11
