// Making bitmap objects from inside the GDI layer.
#pragma once

#include <memory>

#include "win32/gdi/gdi_object.h"

namespace win32 {

// A zeroed (black) 32-bit bitmap, not yet registered; null for an impossible size.
// Bottom-up bitmaps store their last row first, as a DIB does.
std::shared_ptr<BitmapObject> MakeBitmap(int width, int height, bool top_down);

} // namespace win32
