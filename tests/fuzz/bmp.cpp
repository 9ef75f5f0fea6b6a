// The BMP reader on any bytes: a picture or a refusal; it never allocates more than the
// file's own pixel rows can fill.
#include "picture_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CheckDecoder(win32::DecodeBmp, data, size);
  return 0;
}
