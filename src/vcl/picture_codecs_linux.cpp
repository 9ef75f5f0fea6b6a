// Pictures decoded by the drawing layer's own readers: BMP by ours, JPEG through libjpeg.
#include "vcl/exceptions.h"
#include "vcl/picture_codecs.h"
#include "win32/gdi/picture_decode.h"

namespace vcl {

namespace {

using Decoder = bool (*)(const uint8_t*, size_t, win32::DecodedImage&, std::string&);

TDecodedPicture Decode(Decoder decoder, const uint8_t* Data, size_t Size) {
  win32::DecodedImage image;
  std::string error;
  if (!decoder(Data, Size, image, error)) throw EInvalidGraphic(error);
  TDecodedPicture picture;
  picture.Width = image.width;
  picture.Height = image.height;
  picture.Pixels = std::move(image.pixels);
  return picture;
}

} // namespace

TDecodedPicture DecodeBmp(const uint8_t* Data, size_t Size) {
  return Decode(win32::DecodeBmp, Data, Size);
}

TDecodedPicture DecodeJpeg(const uint8_t* Data, size_t Size) {
  return Decode(win32::DecodeJpeg, Data, Size);
}

} // namespace vcl
