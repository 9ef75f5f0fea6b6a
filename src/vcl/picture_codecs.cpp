/*
 * Tells BMP and JPEG data apart by their first bytes alone, without checking anything further.
 */
#include "vcl/picture_codecs.h"

namespace vcl {

bool LooksLikeBmp(const uint8_t* Data, size_t Size) {
  return Size >= 2 && Data[0] == 'B' && Data[1] == 'M';
}

bool LooksLikeJpeg(const uint8_t* Data, size_t Size) {
  return Size >= 3 && Data[0] == 0xFF && Data[1] == 0xD8 && Data[2] == 0xFF;
}

} // namespace vcl
