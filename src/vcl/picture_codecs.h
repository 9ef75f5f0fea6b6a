// The picture decoders of the drawing layer, as the picture classes use them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vcl {

struct TDecodedPicture {
  int Width = 0;
  int Height = 0;
  std::vector<uint32_t> Pixels; // top-down, 0x00RRGGBB
};

// Raise EInvalidGraphic with the decoder's reason on a damaged or unsupported file.
TDecodedPicture DecodeBmp(const uint8_t* Data, size_t Size);
TDecodedPicture DecodeJpeg(const uint8_t* Data, size_t Size);
bool LooksLikeBmp(const uint8_t* Data, size_t Size);
bool LooksLikeJpeg(const uint8_t* Data, size_t Size);

} // namespace vcl
