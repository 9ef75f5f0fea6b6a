// Telling picture formats apart, reading picture files, and turning pictures into DIBs.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "win32/gdi/picture_decode.h"

namespace win32 {
namespace {

// 64 MiB is the largest file read as a picture.
constexpr long kMaxFileSize = 64L << 20;

} // namespace

bool DecodePicture(const uint8_t* data, size_t size, DecodedImage& out, std::string& error) {
  // Formats are told apart by their first two bytes: "BM" for BMP, or 0xFF 0xD8, the JPEG
  // start-of-image marker.
  if (data && size >= 2 && data[0] == 'B' && data[1] == 'M')
    return DecodeBmp(data, size, out, error);
  if (data && size >= 2 && data[0] == 0xFF && data[1] == 0xD8)
    return DecodeJpeg(data, size, out, error);
  out = DecodedImage{};
  // Only a size of zero gives "empty". Data that is null or too short but not empty is reported as
  // unknown.
  error = size == 0 ? "empty picture file" : "unknown picture format";
  return false;
}

bool DecodePictureFile(const std::string& path, DecodedImage& out, std::string& error) {
  // The file is closed by the unique_ptr on every return path.
  std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!f) {
    error = "cannot open " + path + ": " + std::strerror(errno);
    return false;
  }
  std::vector<uint8_t> bytes;
  uint8_t chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f.get())) > 0) {
    bytes.insert(bytes.end(), chunk, chunk + n);
    // The size is checked after each chunk, so at most one chunk past the limit is read.
    if (long(bytes.size()) > kMaxFileSize) {
      error = path + ": file too large for a picture";
      return false;
    }
  }
  if (std::ferror(f.get())) {
    error = "cannot read " + path;
    return false;
  }
  if (!DecodePicture(bytes.data(), bytes.size(), out, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

HBITMAP CreateBitmapFromImage(const DecodedImage& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != size_t(image.width) * size_t(image.height))
    return nullptr;
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = image.width;
  // A negative height makes a top-down DIB, whose first row is the image's top row. In 32-bit
  // BI_RGB the pixels are laid out as 0x00RRGGBB, so they are copied unchanged.
  bi.bmiHeader.biHeight = -image.height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bmp) std::memcpy(bits, image.pixels.data(), image.pixels.size() * sizeof(uint32_t));
  return bmp;
}

} // namespace win32
