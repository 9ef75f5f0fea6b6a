// Device contexts over a window's back buffer, for the window system.
#pragma once

#include "win32/core/pixel_buffer.h"
#include "win32/core/region.h"
#include "wingdi.h"

namespace win32 {

// A device context drawing into `target`. Device (0,0) lies at `origin` in the buffer
// (a window's client origin inside its top-level back buffer); nothing outside `visible`
// (device coordinates) is ever touched. DeleteDC frees it.
HDC CreateSurfaceDC(const PixelBuffer& target, POINT origin, const Region& visible);

} // namespace win32
