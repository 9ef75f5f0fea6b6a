// Decoding pictures (BMP by our own reader, JPEG through libjpeg) into 32-bit pixels.
// Damaged input of any kind gives false and a message; it never crashes or hangs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "wingdi.h"

namespace win32 {

struct DecodedImage {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels; // top row first, 0x00RRGGBB
};

// 24- and 32-bit BMP files (BITMAPINFOHEADER and later headers, 32-bit bit fields),
// bottom-up or top-down.
bool DecodeBmp(const uint8_t* data, size_t size, DecodedImage& out, std::string& error);
// Baseline and progressive JPEG, colour or grey (CMYK too).
bool DecodeJpeg(const uint8_t* data, size_t size, DecodedImage& out, std::string& error);
// Either of the two, told apart by their first bytes.
bool DecodePicture(const uint8_t* data, size_t size, DecodedImage& out, std::string& error);
bool DecodePictureFile(const std::string& path, DecodedImage& out, std::string& error);

// A top-down 32-bit DIB section holding the image; null for an empty image.
HBITMAP CreateBitmapFromImage(const DecodedImage& image);

} // namespace win32
