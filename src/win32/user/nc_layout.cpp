/*
 * Works out, from style bits and a size alone, where each part of a window's frame lies in
 * window-local coordinates. LayoutFrame peels the parts off the window rect from the outside in
 * (frame, caption bar, client edge, then the scroll bars), and what is left is the client area.
 * LayoutOf feeds it a live window's style and size, and FrameInsets runs it on a 1000x1000 window
 * without scroll bars to read per-side insets.
 */
#include "win32/user/nc_layout.h"

#include <algorithm>

#include <winuser.h>

#include "win32/user/window.h"

namespace win32 {

namespace {

// Right and bottom never fall below the new left and top, so a window too small for its frame
// gives an empty rect rather than an inverted one: width 6 with a frame of 4 leaves left 4 and
// right max(4, 2) = 4.
RECT Deflate(RECT r, int l, int t, int rt, int b) {
  r.left += l;
  r.top += t;
  r.right = std::max(r.left, r.right - rt);
  r.bottom = std::max(r.top, r.bottom - b);
  return r;
}

} // namespace

NcLayout LayoutFrame(DWORD style, DWORD ex_style, bool child, int width, int height) {
  NcLayout l;
  l.window = RECT{0, 0, width, height};
  bool caption = (style & WS_CAPTION) == WS_CAPTION;
  if (style & WS_THICKFRAME) {
    l.frame_kind = 3;
    l.frame = kSizingFrame;
  } else if ((style & WS_DLGFRAME) || (ex_style & WS_EX_DLGMODALFRAME) ||
             (!child && (style & DS_MODALFRAME))) {
    l.frame_kind = 2;
    l.frame = kDialogFrame;
  } else if (style & WS_BORDER) {
    l.frame_kind = 1;
    l.frame = 1;
  }
  RECT inner = Deflate(l.window, l.frame, l.frame, l.frame, l.frame);
  if (caption) {
    l.caption = RECT{inner.left, inner.top, inner.right,
                     std::min(inner.bottom, inner.top + kCaptionHeight - 1)};
    inner = Deflate(inner, 0, kCaptionHeight, 0, 0);
  }
  if (ex_style & WS_EX_CLIENTEDGE)
    l.edge_width = kEdge;
  else if (ex_style & WS_EX_STATICEDGE)
    l.edge_width = 1;
  if (l.edge_width) {
    l.edge = inner;
    inner = Deflate(inner, l.edge_width, l.edge_width, l.edge_width, l.edge_width);
  }
  bool v = style & WS_VSCROLL, h = style & WS_HSCROLL;
  RECT client = inner;
  // A bar is taken only where there is room for its full width; a narrower area gets no bar at
  // all.
  if (v && inner.right - inner.left >= kScrollSize) client.right -= kScrollSize;
  if (h && inner.bottom - inner.top >= kScrollSize) client.bottom -= kScrollSize;
  if (client.right != inner.right)
    l.vbar = RECT{client.right, inner.top, inner.right, client.bottom};
  if (client.bottom != inner.bottom)
    l.hbar = RECT{inner.left, client.bottom, client.right, inner.bottom};
  // The size box fills the corner only when both bars were taken.
  if (client.right != inner.right && client.bottom != inner.bottom)
    l.size_box = RECT{client.right, client.bottom, inner.right, inner.bottom};
  l.client = client;
  return l;
}

NcLayout LayoutOf(const Window* w) {
  return LayoutFrame(w->style, w->ex_style, w->parent || (w->style & WS_CHILD),
                     w->rect.right - w->rect.left, w->rect.bottom - w->rect.top);
}

RECT FrameInsets(DWORD style, DWORD ex_style, bool child) {
  // Scroll bars are not part of the frame that AdjustWindowRect accounts for.
  NcLayout l = LayoutFrame(style & ~(WS_VSCROLL | WS_HSCROLL), ex_style, child, 1000, 1000);
  return RECT{l.client.left, l.client.top, 1000 - l.client.right, 1000 - l.client.bottom};
}

} // namespace win32
