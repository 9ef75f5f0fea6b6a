// Copying finished pixels to the window: only the rectangles that changed, through shared
// memory when the server offers it, enlarged on a scaled screen. A scroll moves the pixels
// the server already shows instead of sending them again.
#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "win32/x11/x11_backend.h"
#include "win32/x11/x11_errors.h"

namespace win32::x11 {

namespace {

int HostByteOrder() {
  return std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
}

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

void CopyRows(const PixelBuffer& from, const RECT& r, char* to, int to_stride, POINT at) {
  std::size_t bytes = static_cast<std::size_t>(r.right - r.left) * 4;
  for (int y = r.top; y < r.bottom; ++y)
    std::memcpy(to + static_cast<std::ptrdiff_t>(at.y + y - r.top) * to_stride + at.x * 4,
                &from.At(r.left, y), bytes);
}

// The part r of the pixels with each pixel made a scale x scale block (nearest neighbour:
// edges stay sharp), in `out`, which the returned view shows.
PixelBuffer Enlarge(const PixelBuffer& from, const RECT& r, int scale, std::vector<uint32_t>* out) {
  int width = (r.right - r.left) * scale, height = (r.bottom - r.top) * scale;
  out->resize(static_cast<std::size_t>(width) * height);
  PixelBuffer big{out->data(), width, height, width};
  for (int y = r.top; y < r.bottom; ++y) {
    uint32_t* row = big.Row((y - r.top) * scale);
    for (int x = r.left; x < r.right; ++x)
      std::fill_n(row + (x - r.left) * scale, scale, from.At(x, y));
    for (int copy = 1; copy < scale; ++copy)
      std::memcpy(row + copy * big.stride, row, static_cast<std::size_t>(width) * 4);
  }
  return big;
}

// What a copy within the window `arg` points at leaves behind: a GraphicsExpose for each part
// it could not copy, or a NoExpose when it copied everything.
Bool IsCopyOutcome(Display*, XEvent* ev, XPointer arg) {
  ::Window w = *reinterpret_cast<::Window*>(arg);
  return (ev->type == GraphicsExpose && ev->xgraphicsexpose.drawable == w) ||
         (ev->type == NoExpose && ev->xnoexpose.drawable == w);
}

XRectangle ToXRectangle(const RECT& r) {
  return XRectangle{static_cast<short>(r.left), static_cast<short>(r.top),
                    static_cast<unsigned short>(r.right - r.left),
                    static_cast<unsigned short>(r.bottom - r.top)};
}

} // namespace

void X11Backend::SetSharedMemory(bool use) {
  for (auto& [w, s] : surfaces_)
    ReleaseSharedImage(s);
  int major = 0, minor = 0;
  Bool pixmaps = False;
  use_shm_ = use && XShmQueryVersion(dpy_, &major, &minor, &pixmaps);
}

// One shared image per window, the size of its back buffer. Any failure (a server on
// another machine, no shared memory left) falls back to plain requests for good.
bool X11Backend::PrepareSharedImage(SurfaceState& s, int width, int height) {
  if (!use_shm_) return false;
  if (s.shm_image && s.shm_image->width == width && s.shm_image->height == height) return true;
  ReleaseSharedImage(s);
  XImage* img = XShmCreateImage(dpy_, visual_, depth_, ZPixmap, nullptr, &s.shm, width, height);
  if (!img || !NativeLayout(visual_, img) || img->byte_order != HostByteOrder()) {
    if (img) XDestroyImage(img);
    use_shm_ = false;
    return false;
  }
  s.shm.shmid =
      shmget(IPC_PRIVATE, static_cast<std::size_t>(img->bytes_per_line) * height, IPC_CREAT | 0600);
  void* addr = s.shm.shmid < 0 ? reinterpret_cast<void*>(-1) : shmat(s.shm.shmid, nullptr, 0);
  bool attached = false;
  if (addr != reinterpret_cast<void*>(-1)) {
    s.shm.shmaddr = img->data = static_cast<char*>(addr);
    s.shm.readOnly = True;
    ErrorTrap trap(dpy_);
    XShmAttach(dpy_, &s.shm);
    attached = !trap.Failed();
  }
  // The segment goes away once both sides have let go of it.
  if (s.shm.shmid >= 0) shmctl(s.shm.shmid, IPC_RMID, nullptr);
  if (!attached) {
    if (addr != reinterpret_cast<void*>(-1)) shmdt(addr);
    img->data = nullptr;
    XDestroyImage(img);
    s.shm = XShmSegmentInfo{};
    use_shm_ = false;
    return false;
  }
  s.shm_image = img;
  return true;
}

void X11Backend::ReleaseSharedImage(SurfaceState& s) {
  if (!s.shm_image) return;
  XShmDetach(dpy_, &s.shm);
  XSync(dpy_, False);
  shmdt(s.shm.shmaddr);
  s.shm_image->data = nullptr;
  XDestroyImage(s.shm_image);
  s.shm_image = nullptr;
  s.shm = XShmSegmentInfo{};
}

void X11Backend::PutRect(::Window w, SurfaceState& s, const PixelBuffer& pixels, const RECT& r,
                         POINT at) {
  int width = r.right - r.left, height = r.bottom - r.top;
  if (s.shm_image) {
    CopyRows(pixels, r, s.shm_image->data, s.shm_image->bytes_per_line, at);
    XShmPutImage(dpy_, w, gc_, s.shm_image, at.x, at.y, at.x, at.y, width, height, False);
    return;
  }
  XImage* img = XCreateImage(dpy_, visual_, depth_, ZPixmap, 0, nullptr, width, height, 32, 0);
  if (!img) return;
  std::vector<char> converted;
  if (NativeLayout(visual_, img) && pixels.stride > 0) {
    img->byte_order = HostByteOrder(); // Xlib swaps for a server of the other order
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
  XPutImage(dpy_, w, gc_, img, 0, 0, at.x, at.y, width, height);
  img->data = nullptr; // the pixels are not the image's to free
  XDestroyImage(img);
}

void X11Backend::PutEnlarged(::Window w, SurfaceState& s, const PixelBuffer& pixels,
                             const RECT& r) {
  PixelBuffer big = Enlarge(pixels, r, scale_, &enlarged_);
  PutRect(w, s, big, RECT{0, 0, big.width, big.height}, POINT{ToScreen(r.left), ToScreen(r.top)});
}

void X11Backend::Present(SurfaceId id, const PixelBuffer& pixels, const Region& dirty) {
  SurfaceState* s = Find(id);
  if (!s || pixels.Empty()) return;
  ::Window w = static_cast<::Window>(id);
  bool shared = PrepareSharedImage(*s, ToScreen(pixels.width), ToScreen(pixels.height));
  for (RECT r : dirty.Rects()) {
    r.left = std::max<LONG>(r.left, 0);
    r.top = std::max<LONG>(r.top, 0);
    r.right = std::min<LONG>(r.right, pixels.width);
    r.bottom = std::min<LONG>(r.bottom, pixels.height);
    if (r.right <= r.left || r.bottom <= r.top) continue;
    if (scale_ == 1)
      PutRect(w, *s, pixels, r, POINT{r.left, r.top});
    else
      PutEnlarged(w, *s, pixels, r);
  }
  // The server reads shared pixels when it gets to the request: wait for it before the
  // window system draws into them again.
  if (shared)
    XSync(dpy_, False);
  else
    XFlush(dpy_);
}

// One copy of the bounding box, clipped to `dest`: the server reads all of it before writing,
// so pieces cannot overwrite each other's source. Where the source lay under another window or
// off the screen the server has nothing to copy and says so (a new GC asks for graphics
// exposures); those parts are sent from the back buffer at once, so that the window is whole
// before anything moves it again.
void X11Backend::MovePresented(SurfaceId id, const PixelBuffer& pixels, const Region& dest, int dx,
                               int dy) {
  if (!Find(id) || pixels.Empty() || dest.Empty()) return;
  ::Window w = static_cast<::Window>(id);
  std::vector<XRectangle> pieces;
  for (const RECT& r : dest.Rects())
    pieces.push_back(ToXRectangle(ToScreen(r)));
  XRectangle box = ToXRectangle(ToScreen(dest.Bounds()));
  XSetClipRectangles(dpy_, gc_, 0, 0, pieces.data(), static_cast<int>(pieces.size()), Unsorted);
  XCopyArea(dpy_, w, w, gc_, box.x - ToScreen(dx), box.y - ToScreen(dy), box.width, box.height,
            box.x, box.y);
  XSetClipMask(dpy_, gc_, None);
  XSync(dpy_, False);
  Region lost;
  XEvent ev;
  while (XCheckIfEvent(dpy_, &ev, IsCopyOutcome, reinterpret_cast<XPointer>(&w))) {
    if (ev.type != GraphicsExpose) continue;
    const XGraphicsExposeEvent& g = ev.xgraphicsexpose;
    // Screen pixels to ours, outwards: a part of one of ours lost makes all of it lost.
    lost.Add(RECT{FromScreen(g.x), FromScreen(g.y), FromScreen(g.x + g.width + scale_ - 1),
                  FromScreen(g.y + g.height + scale_ - 1)});
  }
  lost.Intersect(dest);
  if (!lost.Empty()) Present(id, pixels, lost);
}

} // namespace win32::x11
