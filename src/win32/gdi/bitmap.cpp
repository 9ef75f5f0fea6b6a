// Bitmaps: every bitmap here is 32 bits per pixel.
#include "win32/gdi/bitmap.h"

#include "win32/gdi/device_context.h"

namespace win32 {
namespace {

// Refuses sizes whose pixel count would not fit comfortably in memory.
bool SizeOk(long long w, long long h) {
  return w > 0 && h > 0 && w * h <= (1LL << 28);
}

} // namespace

std::shared_ptr<BitmapObject> MakeBitmap(int width, int height, bool top_down) {
  if (!SizeOk(width, height)) return nullptr;
  auto b = std::make_shared<BitmapObject>();
  b->storage.assign(size_t(width) * size_t(height), 0u);
  uint32_t* mem = b->storage.data();
  if (top_down) {
    b->pixels = PixelBuffer{mem, width, height, width};
  } else {
    b->pixels = PixelBuffer{mem + size_t(height - 1) * size_t(width), width, height, -width};
  }
  return b;
}

} // namespace win32

using namespace win32;

HBITMAP WINAPI CreateCompatibleBitmap(HDC hdc, int cx, int cy) {
  if (!FindDC(hdc)) return nullptr;
  auto b = MakeBitmap(cx, cy, true);
  return b ? RegisterObject(b) : nullptr;
}

HBITMAP WINAPI CreateDIBSection(HDC hdc, const BITMAPINFO* pbmi, UINT usage, void** ppvBits,
                                HANDLE hSection, DWORD offset) {
  if (ppvBits) *ppvBits = nullptr;
  if (!pbmi || usage != DIB_RGB_COLORS || hSection) return nullptr;
  const BITMAPINFOHEADER& h = pbmi->bmiHeader;
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biBitCount != 32 || h.biPlanes != 1) return nullptr;
  if (h.biCompression != BI_RGB) return nullptr;
  if (h.biHeight == 0) return nullptr;
  const bool top_down = h.biHeight < 0;
  const long long height = top_down ? -static_cast<long long>(h.biHeight) : h.biHeight;
  if (!SizeOk(h.biWidth, height)) return nullptr;
  auto b = MakeBitmap(h.biWidth, int(height), top_down);
  if (!b) return nullptr;
  b->dib_bits = b->storage.data();
  if (ppvBits) *ppvBits = b->dib_bits;
  return RegisterObject(b);
}
