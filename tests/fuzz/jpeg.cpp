// The JPEG decoder on any bytes: a picture or a refusal; a size or a number of scans that
// the data cannot carry is refused before it costs. libjpeg itself is not instrumented, so
// the fuzzer's coverage is that of our decoder around it.
#include "picture_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CheckDecoder(win32::DecodeJpeg, data, size);
  return 0;
}
