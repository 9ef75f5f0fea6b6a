// What every picture decoder promises, whatever the bytes: a picture whose pixels fill its
// size, or a refusal with a message and nothing decoded.
#pragma once

#include "fuzz_support.h"
#include "win32/gdi/picture_decode.h"

using PictureDecoder = bool (*)(const uint8_t*, size_t, win32::DecodedImage&, std::string&);

inline void CheckDecoder(PictureDecoder decode, const uint8_t* data, size_t size) {
  win32::DecodedImage image;
  std::string error;
  const bool ok = decode(data, size, image, error);
  const bool whole = image.width > 0 && image.height > 0 &&
                     image.pixels.size() == size_t(image.width) * size_t(image.height);
  const bool nothing = image.width == 0 && image.height == 0 && image.pixels.empty();
  if (ok ? whole : nothing && !error.empty()) return;
  Broken("decoder broke its promise: ok=" + std::to_string(ok) + " " + std::to_string(image.width) +
         "x" + std::to_string(image.height) + ", " + std::to_string(image.pixels.size()) +
         " pixels, error '" + error + "'");
}
