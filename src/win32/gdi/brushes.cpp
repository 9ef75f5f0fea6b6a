// Brushes: solid, hatched and pattern ones, and what each lays down in a device context.
#include <cstring>

#include "win32/gdi/device_context.h"

using namespace win32;

namespace {

constexpr int kHatchSize = 8;

// Whether pixel (x, y) of an 8 x 8 hatch tile lies on one of its lines.
bool OnHatchLine(ULONG_PTR hatch, int x, int y) {
  const bool horizontal = y == kHatchSize / 2, vertical = x == kHatchSize / 2;
  const bool down = x == y, up = x + y == kHatchSize - 1;
  switch (hatch) {
  case HS_HORIZONTAL:
    return horizontal;
  case HS_VERTICAL:
    return vertical;
  case HS_FDIAGONAL:
    return down;
  case HS_BDIAGONAL:
    return up;
  case HS_CROSS:
    return horizontal || vertical;
  default:
    // Only HS_DIAGCROSS reaches here from MakeHatchBrush, which refuses larger values; it draws
    // both diagonals.
    return down || up;
  }
}

// The lines in the brush's colour; the gaps in the background colour, or see-through when
// the background mode is transparent.
void HatchTile(const DeviceContext& dc, const BrushObject& b, Paint& paint) {
  // The colour of each gap is chosen from the DC's current background mode and colour, so the same
  // brush can lay down different tiles in different DCs.
  const uint32_t gap = dc.state.bk_mode == OPAQUE ? ColorToPixel(dc.state.bk_color) : kSeeThrough;
  paint.see_through = dc.state.bk_mode != OPAQUE;
  paint.width = paint.height = kHatchSize;
  std::vector<uint32_t> tile(kHatchSize * kHatchSize);
  for (int y = 0; y < kHatchSize; ++y)
    for (int x = 0; x < kHatchSize; ++x)
      tile[size_t(y * kHatchSize + x)] = OnHatchLine(b.hatch, x, y) ? ColorToPixel(b.color) : gap;
  paint.tile = std::make_shared<const std::vector<uint32_t>>(std::move(tile));
}

// A monochrome pattern's 0 bits take the text colour and its 1 bits the background colour.
void PatternTile(const DeviceContext& dc, const BrushObject& b, Paint& paint) {
  // A colour pattern shares the brush's own tile without copying it. A monochrome tile is rebuilt
  // on every call because its colours come from the DC's current text and background colours.
  paint.width = b.tile_width;
  paint.height = b.tile_height;
  paint.tile = b.tile;
  if (!b.monochrome) return;
  const uint32_t zero = ColorToPixel(dc.state.text_color), one = ColorToPixel(dc.state.bk_color);
  std::vector<uint32_t> tile(b.tile->size());
  for (size_t i = 0; i < tile.size(); ++i)
    tile[i] = (*b.tile)[i] ? one : zero;
  paint.tile = std::make_shared<const std::vector<uint32_t>>(std::move(tile));
}

// A null brush from a failed Make call becomes a null handle rather than a registered object.
HBRUSH RegisterBrush(std::shared_ptr<BrushObject> b) {
  return b ? RegisterObject(std::move(b)) : nullptr;
}

std::shared_ptr<BrushObject> MakeHatchBrush(ULONG_PTR hatch, COLORREF color) {
  if (hatch > HS_DIAGCROSS) return nullptr;
  auto b = MakeBrush(BS_HATCHED, color);
  b->hatch = hatch;
  return b;
}

// The brush gets a copy of the bitmap's pixels, so changing or deleting the bitmap afterwards
// leaves the brush as it is. The handle is kept in the hatch field, where LOGBRUSH carries it for
// BS_PATTERN.
std::shared_ptr<BrushObject> MakeBitmapBrush(HBITMAP hbm) {
  auto bmp = FindObjectAs<BitmapObject>(hbm);
  auto b = bmp ? MakePatternBrush(*bmp) : nullptr;
  if (b) b->hatch = reinterpret_cast<ULONG_PTR>(hbm);
  return b;
}

} // namespace

namespace win32 {

// Rows are read through Row(y), so a bottom-up bitmap still yields a top-down tile. Each pixel's
// top byte is masked off.
std::shared_ptr<BrushObject> MakePatternBrush(const BitmapObject& bmp) {
  if (bmp.pixels.Empty()) return nullptr;
  auto b = MakeBrush(BS_PATTERN, 0);
  b->tile_width = bmp.pixels.width;
  b->tile_height = bmp.pixels.height;
  b->monochrome = bmp.monochrome;
  std::vector<uint32_t> tile;
  tile.reserve(size_t(b->tile_width) * size_t(b->tile_height));
  for (int y = 0; y < b->tile_height; ++y) {
    const uint32_t* row = bmp.pixels.Row(y);
    for (int x = 0; x < b->tile_width; ++x)
      tile.push_back(row[x] & 0x00FFFFFF);
  }
  b->tile = std::make_shared<const std::vector<uint32_t>>(std::move(tile));
  return b;
}

// Returns false for a missing or BS_NULL brush, which callers take as hollow. A solid brush gets a
// single-colour Paint with no tile or origin.
bool BrushPaint(const DeviceContext& dc, const BrushObject* brush, Paint& paint) {
  if (!brush || brush->style == BS_NULL) return false;
  paint = Paint(ColorToPixel(brush->color));
  if (brush->style == BS_SOLID) return true;
  // The tile repeats from the brush origin, which is in device coordinates.
  paint.origin = POINT{ClampCoord((long long)dc.Origin().x + dc.state.brush_org.x),
                       ClampCoord((long long)dc.Origin().y + dc.state.brush_org.y)};
  if (brush->style == BS_HATCHED)
    HatchTile(dc, *brush, paint);
  else
    PatternTile(dc, *brush, paint);
  return true;
}

} // namespace win32

HBRUSH WINAPI CreateBrushIndirect(const LOGBRUSH* plbrush) {
  if (!plbrush) return nullptr;
  switch (plbrush->lbStyle) {
  case BS_SOLID:
  case BS_NULL:
    return RegisterBrush(MakeBrush(plbrush->lbStyle, plbrush->lbColor));
  case BS_HATCHED:
    return RegisterBrush(MakeHatchBrush(plbrush->lbHatch, plbrush->lbColor));
  case BS_PATTERN:
    return RegisterBrush(MakeBitmapBrush(reinterpret_cast<HBITMAP>(plbrush->lbHatch)));
  default:
    return nullptr;
  }
}

HBRUSH WINAPI CreateHatchBrush(int iHatch, COLORREF color) {
  // A negative index is refused here because converting it to ULONG_PTR would wrap it to a huge
  // value.
  return iHatch < 0 ? nullptr : RegisterBrush(MakeHatchBrush(ULONG_PTR(iHatch), color));
}

HBRUSH WINAPI CreatePatternBrush(HBITMAP hbm) {
  return RegisterBrush(MakeBitmapBrush(hbm));
}

// The old origin is written out before it is replaced. The new one is stored unclamped; BrushPaint
// clamps it when it is used.
BOOL WINAPI SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT lppt) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return FALSE;
  if (lppt) *lppt = dc->state.brush_org;
  dc->state.brush_org = POINT{x, y};
  return TRUE;
}

BOOL WINAPI GetBrushOrgEx(HDC hdc, LPPOINT lppt) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc || !lppt) return FALSE;
  *lppt = dc->state.brush_org;
  return TRUE;
}
