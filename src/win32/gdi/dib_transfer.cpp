// Moving pixels between bitmaps and memory laid out as a DIB (24 or 32 bits, rows padded
// to four bytes, bottom-up when the height is positive).
#include <cstdlib>
#include <cstring>

#include "win32/gdi/bitmap.h"
#include "win32/gdi/device_context.h"

using namespace win32;

namespace {

struct DibFormat {
  int width = 0, height = 0, bpp = 0;
  bool bottom_up = true;
  size_t stride = 0;
};

bool ReadFormat(const BITMAPINFO* bmi, DibFormat& f) {
  if (!bmi || bmi->bmiHeader.biSize < sizeof(BITMAPINFOHEADER)) return false;
  const BITMAPINFOHEADER& h = bmi->bmiHeader;
  if ((h.biBitCount != 24 && h.biBitCount != 32) || h.biCompression != BI_RGB) return false;
  if (h.biWidth <= 0 || h.biHeight == 0 || h.biWidth > 65536 || std::abs(h.biHeight) > 65536)
    return false;
  f.width = h.biWidth;
  f.height = std::abs(h.biHeight);
  f.bpp = h.biBitCount;
  f.bottom_up = h.biHeight > 0;
  f.stride = (size_t(f.width) * size_t(f.bpp) + 31) / 32 * 4;
  return true;
}

// The bitmap row that DIB scan line `scan` (memory order) shows.
int RowOfScan(const DibFormat& f, int scan) {
  return f.bottom_up ? f.height - 1 - scan : scan;
}

void UnpackScan(const DibFormat& f, const uint8_t* src, uint32_t* dst) {
  for (int x = 0; x < f.width; ++x) {
    const uint8_t* p = src + size_t(x) * size_t(f.bpp / 8);
    dst[x] = (uint32_t(p[2]) << 16) | (p[1] << 8) | p[0];
  }
}

void PackScan(const DibFormat& f, const uint32_t* src, uint8_t* dst) {
  std::memset(dst, 0, f.stride);
  for (int x = 0; x < f.width; ++x) {
    uint8_t* p = dst + size_t(x) * size_t(f.bpp / 8);
    p[0] = uint8_t(src[x]);
    p[1] = uint8_t(src[x] >> 8);
    p[2] = uint8_t(src[x] >> 16);
  }
}

// A bitmap holding the DIB's pixels, row 0 on top; null for an impossible size.
std::shared_ptr<BitmapObject> BitmapFromDib(const DibFormat& f, const void* bits) {
  auto bmp = MakeBitmap(f.width, f.height, true);
  if (!bmp) return nullptr;
  for (int scan = 0; scan < f.height; ++scan)
    UnpackScan(f, static_cast<const uint8_t*>(bits) + size_t(scan) * f.stride,
               bmp->pixels.Row(RowOfScan(f, scan)));
  return bmp;
}

} // namespace

int WINAPI GetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT cLines, LPVOID lpvBits,
                     LPBITMAPINFO lpbmi, UINT usage) {
  auto bmp = FindObjectAs<BitmapObject>(hbm);
  if (!FindDC(hdc) || !bmp || !lpbmi || usage != DIB_RGB_COLORS) return 0;
  const PixelBuffer& px = bmp->pixels;
  BITMAPINFOHEADER& h = lpbmi->bmiHeader;
  if (!lpvBits) { // only describe the bitmap
    h.biWidth = px.width;
    h.biHeight = px.height;
    h.biPlanes = 1;
    if (h.biBitCount == 0) h.biBitCount = 32;
    h.biCompression = BI_RGB;
    h.biSizeImage = DWORD((size_t(px.width) * h.biBitCount + 31) / 32 * 4 * size_t(px.height));
    return px.height;
  }
  DibFormat f;
  if (!ReadFormat(lpbmi, f) || f.width != px.width) return 0;
  f.height = std::min(f.height, px.height);
  int copied = 0;
  for (UINT scan = start; scan < start + cLines && int(scan) < f.height; ++scan, ++copied)
    PackScan(f, px.Row(RowOfScan(f, int(scan))),
             static_cast<uint8_t*>(lpvBits) + size_t(scan - start) * f.stride);
  return copied;
}

int WINAPI StretchDIBits(HDC hdc, int xDest, int yDest, int DestWidth, int DestHeight, int xSrc,
                         int ySrc, int SrcWidth, int SrcHeight, const void* lpBits,
                         const BITMAPINFO* lpbmi, UINT iUsage, DWORD rop) {
  DibFormat f;
  if (!FindDC(hdc) || !lpBits || iUsage != DIB_RGB_COLORS || !ReadFormat(lpbmi, f)) return 0;
  auto bmp = BitmapFromDib(f, lpBits);
  if (!bmp) return 0;
  HBITMAP h = RegisterObject(bmp);
  HDC src = CreateCompatibleDC(hdc);
  HGDIOBJ old = SelectObject(src, h);
  // A bottom-up DIB's source rectangle is measured from its bottom row.
  const int top = f.bottom_up ? f.height - ySrc - SrcHeight : ySrc;
  const BOOL ok = StretchBlt(hdc, xDest, yDest, DestWidth, DestHeight, src, xSrc, top, SrcWidth,
                             SrcHeight, rop);
  SelectObject(src, old);
  DeleteDC(src);
  DeleteObject(h);
  return ok ? std::abs(SrcHeight) : 0;
}

// A packed DIB: the header, its colour table (biClrUsed entries; none otherwise at 24 and 32
// bits) and then the bits.
HBRUSH WINAPI CreateDIBPatternBrushPt(const void* lpPackedDIB, UINT iUsage) {
  DibFormat f;
  const auto* info = static_cast<const BITMAPINFO*>(lpPackedDIB);
  if (!info || iUsage != DIB_RGB_COLORS || !ReadFormat(info, f)) return nullptr;
  const auto* bits = static_cast<const uint8_t*>(lpPackedDIB) + info->bmiHeader.biSize +
                     size_t(info->bmiHeader.biClrUsed) * sizeof(RGBQUAD);
  auto bmp = BitmapFromDib(f, bits);
  auto brush = bmp ? MakePatternBrush(*bmp) : nullptr;
  return brush ? RegisterObject(brush) : nullptr;
}
