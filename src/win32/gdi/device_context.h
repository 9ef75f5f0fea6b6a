// A device context: where drawing lands (a bitmap selected into a memory DC, or a window's
// back buffer), what is selected into it, and the attributes that drawing calls read.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "win32/gdi/gdi_object.h"

namespace win32 {

// Coordinates are held within 27 bits, as on the classic system, so that adding an
// origin or a width to them can never overflow.
constexpr long long kCoordLimit = 1LL << 27;
inline int ClampCoord(long long v) {
  return int(v < -kCoordLimit ? -kCoordLimit : v > kCoordLimit ? kCoordLimit : v);
}

struct DcState {
  std::shared_ptr<BrushObject> brush;
  std::shared_ptr<PenObject> pen;
  std::shared_ptr<FontObject> font;
  std::shared_ptr<BitmapObject> bitmap; // memory DCs only
  POINT viewport_org{0, 0};
  std::optional<Region> clip; // device coordinates; none = no clip region
  int bk_mode = OPAQUE;
  COLORREF bk_color = RGB(255, 255, 255);
  COLORREF text_color = RGB(0, 0, 0);
  UINT text_align = TA_LEFT | TA_TOP;
  int stretch_mode = BLACKONWHITE;
  int poly_fill_mode = ALTERNATE;
  POINT position{0, 0};
};

struct DeviceContext {
  bool memory = true;
  PixelBuffer target; // the pixels drawn into
  POINT origin{0, 0}; // device (0,0) inside target
  Region visible;     // device coordinates; limits every drawing
  DcState state;
  std::vector<DcState> saved;
  std::vector<RECT> clip_rects; // target coordinates: visible ∩ clip ∩ target bounds

  HDC Handle() { return reinterpret_cast<HDC>(this); }
  void UpdateClip();
  void Select(std::shared_ptr<BrushObject> b);
  void Select(std::shared_ptr<PenObject> p);
  void Select(std::shared_ptr<FontObject> f);
  void Select(std::shared_ptr<BitmapObject> b);
  void ReleaseAll(DcState& s);

  // Logical point/rect -> target coordinates.
  POINT ToTarget(int x, int y) const {
    return POINT{ClampCoord((long long)x + state.viewport_org.x + origin.x),
                 ClampCoord((long long)y + state.viewport_org.y + origin.y)};
  }
  RECT ToTarget(const RECT& r) const;
  // The visible part of a device-space region (in device coordinates).
  Region VisibleDevice() const;
};

DeviceContext* FindDC(HDC hdc);
HDC RegisterDC(std::unique_ptr<DeviceContext> dc);

// Runs fn on each piece of target-space rectangle r that the DC may touch.
template <class Fn> void ForEachClipped(const DeviceContext& dc, const RECT& r, Fn fn) {
  for (const RECT& c : dc.clip_rects) {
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

// Normalises a rectangle so that left <= right and top <= bottom, clamping coordinates.
RECT OrderedRect(long long left, long long top, long long right, long long bottom);
// The rectangle of a width and height from (x, y), clamped and normalised.
inline RECT SizedRect(int x, int y, int w, int h) {
  return OrderedRect(x, y, (long long)x + w, (long long)y + h);
}

} // namespace win32
