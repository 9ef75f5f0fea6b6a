// Where the parts of a window's frame lie, worked out from its style alone.
#pragma once

#include <windef.h>

namespace win32 {

struct Window;

struct NcLayout {
  RECT window{};      // (0,0)-(width,height)
  int frame = 0;      // thickness of the outer frame
  int frame_kind = 0; // 0 none, 1 thin border, 2 dialog frame, 3 sizing frame
  RECT caption{};     // empty without a caption bar
  RECT edge{};        // outside of the client edge, empty without one
  int edge_width = 0;
  RECT vbar{}, hbar{}, size_box{};
  RECT client{};
};

constexpr int kCaptionHeight = 19; // bar plus the line under it
constexpr int kScrollSize = 16;
constexpr int kDialogFrame = 3;
constexpr int kSizingFrame = 4;
constexpr int kEdge = 2;
// The smallest window that sizing by the frame leaves: its frame and caption bar still show.
constexpr int kMinTrackWidth = 112;
constexpr int kMinTrackHeight = kCaptionHeight + 2 * kSizingFrame;

NcLayout LayoutFrame(DWORD style, DWORD ex_style, bool child, int width, int height);
NcLayout LayoutOf(const Window* w);
// How far the client area lies inside the window on each side: what AdjustWindowRect adds.
RECT FrameInsets(DWORD style, DWORD ex_style, bool child);

} // namespace win32
