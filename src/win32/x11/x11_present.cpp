// Copying finished pixels to the window: only the rectangles that changed.
#include <X11/Xutil.h>

#include <algorithm>
#include <bit>
#include <vector>

#include "win32/x11/x11_backend.h"

namespace win32::x11 {

namespace {

int HostByteOrder() { return std::endian::native == std::endian::little ? LSBFirst : MSBFirst; }

unsigned long Scale(uint32_t channel, unsigned long mask) {
  if (!mask) return 0;
  int shift = std::countr_zero(mask);
  int bits = std::popcount(mask);
  unsigned long v = bits >= 8 ? channel << (bits - 8) : channel >> (8 - bits);
  return (v << shift) & mask;
}

// Pixels go as they are when the screen stores 0x00RRGGBB in 32 bits, as nearly every
// TrueColor screen does; any other layout is converted pixel by pixel.
bool NativeLayout(const Visual* v, const XImage* img) {
  return img->bits_per_pixel == 32 && v->red_mask == 0xFF0000 && v->green_mask == 0xFF00 &&
         v->blue_mask == 0xFF;
}

}  // namespace

void X11Backend::Present(SurfaceId id, const PixelBuffer& pixels, const Region& dirty) {
  SurfaceState* s = Find(id);
  if (!s || pixels.Empty()) return;
  ::Window w = static_cast<::Window>(id);
  RECT bounds{0, 0, pixels.width, pixels.height};
  for (RECT r : dirty.Rects()) {
    r.left = std::max(r.left, bounds.left);
    r.top = std::max(r.top, bounds.top);
    r.right = std::min(r.right, bounds.right);
    r.bottom = std::min(r.bottom, bounds.bottom);
    int width = r.right - r.left, height = r.bottom - r.top;
    if (width <= 0 || height <= 0) continue;
    XImage* img = XCreateImage(dpy_, visual_, depth_, ZPixmap, 0, nullptr, width, height, 32, 0);
    if (!img) continue;
    std::vector<char> converted;
    if (NativeLayout(visual_, img) && pixels.stride > 0) {
      img->byte_order = HostByteOrder();  // Xlib swaps for a server of the other order
      img->data = reinterpret_cast<char*>(&pixels.At(r.left, r.top));
      img->bytes_per_line = static_cast<int>(pixels.stride * 4);
    } else {
      converted.resize(static_cast<std::size_t>(img->bytes_per_line) * height);
      img->data = converted.data();
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
          uint32_t p = pixels.At(r.left + x, r.top + y);
          XPutPixel(img, x, y,
                    Scale((p >> 16) & 0xFF, visual_->red_mask) |
                        Scale((p >> 8) & 0xFF, visual_->green_mask) |
                        Scale(p & 0xFF, visual_->blue_mask));
        }
    }
    XPutImage(dpy_, w, gc_, img, 0, 0, r.left, r.top, width, height);
    img->data = nullptr;  // the pixels are not the image's to free
    XDestroyImage(img);
  }
  XFlush(dpy_);
}

}  // namespace win32::x11
