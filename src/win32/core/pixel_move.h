// Moving pixels within one buffer, as scrolling a window does.
#pragma once

#include "win32/core/pixel_buffer.h"
#include "win32/core/region.h"

namespace win32 {

// Moves the pixels that land in `dest` (buffer coordinates) from (dx, dy) away, in place: rows
// are taken in the direction of the move, and the pieces of a row likewise, so that nothing is
// overwritten before it has been read. The source of every piece must lie inside the buffer.
void MovePixels(const PixelBuffer& buf, const Region& dest, int dx, int dy);

} // namespace win32
