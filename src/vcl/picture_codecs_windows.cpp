// Pictures decoded by the system: GDI+ reads BMP and JPEG alike, through its flat API (the one
// that Windows and its other implementations all export).
#include <windows.h>
#include <gdiplus.h>
#include <shlwapi.h>

#include "vcl/exceptions.h"
#include "vcl/picture_codecs.h"

namespace vcl {

namespace {

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

// GDI+ is started once and left running until the process ends.
void StartGdiPlus() {
  static const bool started = [] {
    GdiplusStartupInput input;
    ULONG_PTR token = 0;
    return GdiplusStartup(&token, &input, nullptr) == Ok;
  }();
  if (!started) throw EInvalidGraphic("GDI+ is not available");
}

void Check(GpStatus status, const char* what) {
  if (status != Ok)
    throw EInvalidGraphic(std::string("Cannot ") + what + " (GDI+ status " +
                          std::to_string(int(status)) + ")");
}

// Owns what one decoding holds: the stream over the bytes and the bitmap read from it.
struct TDecoding {
  IStream* Stream = nullptr;
  GpBitmap* Bitmap = nullptr;
  ~TDecoding() {
    if (Bitmap) GdipDisposeImage(Bitmap);
    if (Stream) Stream->Release();
  }
};

TDecodedPicture Decode(const uint8_t* Data, size_t Size) {
  StartGdiPlus();
  TDecoding decoding;
  decoding.Stream = SHCreateMemStream(Data, UINT(Size));
  if (!decoding.Stream) throw EInvalidGraphic("Out of memory reading the picture");
  Check(GdipCreateBitmapFromStream(decoding.Stream, &decoding.Bitmap), "read the picture");
  UINT width = 0, height = 0;
  Check(GdipGetImageWidth(decoding.Bitmap, &width), "read the picture's width");
  Check(GdipGetImageHeight(decoding.Bitmap, &height), "read the picture's height");

  TDecodedPicture picture;
  picture.Width = int(width);
  picture.Height = int(height);
  picture.Pixels.resize(size_t(width) * height);
  // Locked straight into our pixels: 32 bits a pixel, top row first, 0x??RRGGBB.
  BitmapData data{};
  data.Width = width;
  data.Height = height;
  data.Stride = INT(width * 4);
  data.PixelFormat = PixelFormat32bppRGB;
  data.Scan0 = picture.Pixels.data();
  Rect all(0, 0, INT(width), INT(height));
  Check(GdipBitmapLockBits(decoding.Bitmap, &all, ImageLockModeRead | ImageLockModeUserInputBuf,
                           PixelFormat32bppRGB, &data),
        "read the picture's pixels");
  GdipBitmapUnlockBits(decoding.Bitmap, &data);
  for (uint32_t& pixel : picture.Pixels)
    pixel &= 0x00FFFFFF;
  return picture;
}

} // namespace

TDecodedPicture DecodeBmp(const uint8_t* Data, size_t Size) {
  return Decode(Data, Size);
}

TDecodedPicture DecodeJpeg(const uint8_t* Data, size_t Size) {
  return Decode(Data, Size);
}

} // namespace vcl
