// A device context: where drawing lands (a bitmap selected into a memory DC, or a window's
// back buffer), what is selected into it, and the attributes that drawing calls read.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "win32/gdi/gdi_object.h"

namespace win32 {

struct DcState {
  std::shared_ptr<BrushObject> brush;
  std::shared_ptr<PenObject> pen;
  std::shared_ptr<FontObject> font;
  std::shared_ptr<BitmapObject> bitmap; // memory DCs only
  POINT viewportOrg{0, 0};
  std::optional<Region> clip; // device coordinates; none = no clip region
  int bkMode = OPAQUE;
  COLORREF bkColor = RGB(255, 255, 255);
  COLORREF textColor = RGB(0, 0, 0);
  UINT textAlign = TA_LEFT | TA_TOP;
  int stretchMode = BLACKONWHITE;
  int polyFillMode = ALTERNATE;
  POINT position{0, 0};
};

struct DeviceContext {
  bool memory = true;
  PixelBuffer target; // the pixels drawn into
  POINT origin{0, 0}; // device (0,0) inside target
  Region visible;     // device coordinates; limits every drawing
  DcState state;
  std::vector<DcState> saved;
  std::vector<RECT> clipRects; // target coordinates: visible ∩ clip ∩ target bounds

  HDC Handle() { return reinterpret_cast<HDC>(this); }
  void UpdateClip();
  void Select(std::shared_ptr<BrushObject> b);
  void Select(std::shared_ptr<PenObject> p);
  void Select(std::shared_ptr<FontObject> f);
  void Select(std::shared_ptr<BitmapObject> b);
  void ReleaseAll(DcState& s);

  // Logical point/rect -> target coordinates.
  POINT ToTarget(int x, int y) const {
    return POINT{x + state.viewportOrg.x + origin.x, y + state.viewportOrg.y + origin.y};
  }
  RECT ToTarget(const RECT& r) const;
  // The visible part of a device-space region (in device coordinates).
  Region VisibleDevice() const;
};

DeviceContext* FindDC(HDC hdc);
HDC RegisterDC(std::unique_ptr<DeviceContext> dc);

// Runs fn on each piece of target-space rectangle r that the DC may touch.
template <class Fn> void ForEachClipped(const DeviceContext& dc, const RECT& r, Fn fn) {
  for (const RECT& c : dc.clipRects) {
    RECT piece = RectIntersect(c, r);
    if (!RectEmpty(piece)) fn(piece);
  }
}

// The fill colour of a brush handle (also (HBRUSH)(COLOR_xxx + 1)) or of the DC's brush;
// false for a hollow or unknown brush.
bool BrushPixel(HBRUSH h, uint32_t& pixel);
bool SelectedBrushPixel(const DeviceContext& dc, uint32_t& pixel);

// NULLREGION, SIMPLEREGION or COMPLEXREGION.
int RegionKind(const Region& r);

// Normalises a rectangle so that left <= right and top <= bottom.
RECT OrderedRect(int left, int top, int right, int bottom);

} // namespace win32
