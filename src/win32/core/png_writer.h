// Writes pixels to a PNG file (8-bit RGB), for screenshots and test artefacts.
#pragma once

#include <string>

#include "win32/core/pixel_buffer.h"

namespace win32 {

// False when the buffer is empty or the file cannot be written.
bool WritePng(const PixelBuffer& pixels, const std::string& path);

} // namespace win32
