// Bitmaps: every bitmap here is 32 bits per pixel.
#include "win32/gdi/bitmap.h"

#include <cstring>

#include "win32/gdi/device_context.h"

namespace win32 {
namespace {

// Refuses sizes whose pixel count would not fit comfortably in memory.
bool SizeOk(long long w, long long h) {
  return w > 0 && h > 0 && w * h <= (1LL << 28);
}

// Rows of a device-dependent bitmap's bits are padded to a multiple of 16 bits.
size_t RowBytes(int width, UINT bits) {
  return (size_t(width) * bits + 15) / 16 * 2;
}

// One bit per pixel, the leftmost pixel in the highest bit: 0 black, 1 white.
void ReadMonochrome(BitmapObject& b, const uint8_t* bits) {
  const size_t stride = RowBytes(b.pixels.width, 1);
  for (int y = 0; y < b.pixels.height; ++y) {
    const uint8_t* src = bits + size_t(y) * stride;
    uint32_t* row = b.pixels.Row(y);
    for (int x = 0; x < b.pixels.width; ++x)
      row[x] = (src[x / 8] & (0x80 >> (x % 8))) ? 0xFFFFFFu : 0u;
  }
}

void ReadTrueColor(BitmapObject& b, const uint8_t* bits) {
  for (int y = 0; y < b.pixels.height; ++y) {
    uint32_t* row = b.pixels.Row(y);
    std::memcpy(row, bits + size_t(y) * RowBytes(b.pixels.width, 32), size_t(b.pixels.width) * 4);
    for (int x = 0; x < b.pixels.width; ++x)
      row[x] &= 0x00FFFFFF;
  }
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

// Monochrome (one bit per pixel) and 32-bit bitmaps; lpBits may be null for a zeroed one.
HBITMAP WINAPI CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount,
                            const void* lpBits) {
  if (nPlanes != 1 || (nBitCount != 1 && nBitCount != 32)) return nullptr;
  auto b = MakeBitmap(nWidth, nHeight, true);
  if (!b) return nullptr;
  b->monochrome = nBitCount == 1;
  const auto* bits = static_cast<const uint8_t*>(lpBits);
  if (bits && b->monochrome)
    ReadMonochrome(*b, bits);
  else if (bits)
    ReadTrueColor(*b, bits);
  return RegisterObject(b);
}
