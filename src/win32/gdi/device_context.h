// A device context: where drawing lands (a bitmap selected into a memory DC, or a window's
// back buffer), what is selected into it, and the attributes that drawing calls read.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "win32/core/gdi_geometry.h"
#include "win32/gdi/gdi_object.h"
#include "win32/gdi/raster.h"

namespace win32 {

// The attributes SaveDC keeps besides the clip region, which the DC holds itself so that
// only SetClip changes it.
struct DcState {
  std::shared_ptr<BrushObject> brush;
  std::shared_ptr<PenObject> pen;
  std::shared_ptr<FontObject> font;
  std::shared_ptr<BitmapObject> bitmap; // memory DCs only
  POINT viewport_org{0, 0};
  POINT brush_org{0, 0}; // device coordinates
  int bk_mode = OPAQUE;
  COLORREF bk_color = RGB(255, 255, 255);
  COLORREF text_color = RGB(0, 0, 0);
  UINT text_align = TA_LEFT | TA_TOP;
  int stretch_mode = BLACKONWHITE;
  int poly_fill_mode = ALTERNATE;
  POINT position{0, 0};
};

class DeviceContext {
public:
  // A memory DC: it draws into the bitmap selected into it, at first a 1 x 1 one.
  DeviceContext();
  // A DC over a window's pixels: device (0,0) lies at `origin` in `target`, and nothing
  // outside `visible` (device coordinates) is ever touched.
  DeviceContext(const PixelBuffer& target, POINT origin, const Region& visible);
  ~DeviceContext();
  DeviceContext(const DeviceContext&) = delete;
  DeviceContext& operator=(const DeviceContext&) = delete;

  HDC Handle() { return reinterpret_cast<HDC>(this); }
  bool IsMemory() const { return memory_; }
  const PixelBuffer& Target() const { return target_; } // the pixels drawn into
  POINT Origin() const { return origin_; }              // device (0,0) inside the target

  void Select(std::shared_ptr<BrushObject> b);
  void Select(std::shared_ptr<PenObject> p);
  void Select(std::shared_ptr<FontObject> f);
  void Select(std::shared_ptr<BitmapObject> b); // memory DCs only
  int Save();                                   // the new depth
  // Back to the state saved at that depth; a negative level counts back from the latest.
  bool Restore(int level);

  // The clip region (device coordinates); none when the DC has no clip region.
  const std::optional<Region>& Clip() const { return clip_; }
  // The one place the clip region changes, and with it the clip rectangles.
  void SetClip(std::optional<Region> clip);
  // Device coordinates: what the DC may draw on before a clip region narrows it.
  const Region& Visible() const { return visible_; }
  // Device coordinates: visible ∩ clip.
  Region Drawable() const;
  // Target coordinates: visible ∩ clip ∩ target bounds. Every drawing call splits its work
  // by these.
  const std::vector<RECT>& ClipRects() const { return clip_rects_; }
  RECT ClipBounds() const;            // target coordinates; all zero when nothing can be drawn
  bool CanDrawAt(POINT target) const; // a target pixel inside the clip rectangles

  // Logical point/rect -> target coordinates.
  POINT ToTarget(int x, int y) const {
    return POINT{ClampCoord((long long)x + state.viewport_org.x + origin_.x),
                 ClampCoord((long long)y + state.viewport_org.y + origin_.y)};
  }
  RECT ToTarget(const RECT& r) const;

  DcState state;

private:
  struct Saved {
    DcState state;
    std::optional<Region> clip;
  };

  bool memory_ = true;
  PixelBuffer target_;
  POINT origin_{0, 0};
  Region visible_;
  std::optional<Region> clip_;
  std::vector<RECT> clip_rects_;
  std::vector<Saved> saved_;
};

DeviceContext* FindDC(HDC hdc);
HDC RegisterDC(std::unique_ptr<DeviceContext> dc);

// Runs fn on each piece of target-space rectangle r that the DC may touch.
template <class Fn> void ForEachClipped(const DeviceContext& dc, const RECT& r, Fn fn) {
  for (const RECT& c : dc.ClipRects()) {
    RECT piece = RectIntersect(c, r);
    if (!RectEmpty(piece)) fn(piece);
  }
}

// What a brush lays down in this DC (its colours, its origin); false for a hollow brush.
bool BrushPaint(const DeviceContext& dc, const BrushObject* brush, Paint& paint);
inline bool SelectedBrushPaint(const DeviceContext& dc, Paint& paint) {
  return BrushPaint(dc, dc.state.brush.get(), paint);
}

} // namespace win32
