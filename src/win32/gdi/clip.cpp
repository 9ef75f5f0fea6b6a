// Region objects and the clip region of a device context. A clip region is kept in
// device coordinates (SelectClipRgn takes them so); IntersectClipRect and ExcludeClipRect
// take logical ones and go through the viewport origin.
#include "win32/gdi/device_context.h"

using namespace win32;

namespace {

std::shared_ptr<RegionObject> FindRegion(HRGN h) {
  return FindObjectAs<RegionObject>(h);
}

int ClipResult(const DeviceContext& dc) {
  return RegionKind(dc.Drawable());
}

RECT LogicalToDevice(const DeviceContext& dc, const RECT& r) {
  return RectOffset(OrderedRect(r.left, r.top, r.right, r.bottom), dc.state.viewport_org.x,
                    dc.state.viewport_org.y);
}

// The clip region to narrow: the DC's own, or where it may draw when it has none.
Region CurrentClip(const DeviceContext& dc) {
  return dc.Clip() ? *dc.Clip() : dc.Visible();
}

// The clip region cut by a logical rectangle: what lies inside it is kept or taken out.
int NarrowClip(HDC hdc, const RECT& logical, void (Region::*cut)(const RECT&)) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return ERROR;
  Region clip = CurrentClip(*dc);
  (clip.*cut)(LogicalToDevice(*dc, logical));
  dc->SetClip(std::move(clip));
  return ClipResult(*dc);
}

} // namespace

HRGN WINAPI CreateRectRgn(int x1, int y1, int x2, int y2) {
  auto r = std::make_shared<RegionObject>();
  r->region.Set(OrderedRect(x1, y1, x2, y2));
  return RegisterObject(r);
}

HRGN WINAPI CreateRectRgnIndirect(const RECT* lprect) {
  if (!lprect) return nullptr;
  return CreateRectRgn(lprect->left, lprect->top, lprect->right, lprect->bottom);
}

BOOL WINAPI SetRectRgn(HRGN hrgn, int left, int top, int right, int bottom) {
  auto r = FindRegion(hrgn);
  if (!r) return FALSE;
  r->region.Set(OrderedRect(left, top, right, bottom));
  return TRUE;
}

int WINAPI CombineRgn(HRGN hrgnDst, HRGN hrgnSrc1, HRGN hrgnSrc2, int iMode) {
  auto dst = FindRegion(hrgnDst);
  auto a = FindRegion(hrgnSrc1);
  if (!dst || !a) return ERROR;
  if (iMode == RGN_COPY) {
    dst->region = a->region;
    return RegionKind(dst->region);
  }
  auto b = FindRegion(hrgnSrc2);
  if (!b) return ERROR;
  Region result = a->region;
  switch (iMode) {
  case RGN_AND:
    result.Intersect(b->region);
    break;
  case RGN_OR:
    result.Add(b->region);
    break;
  case RGN_DIFF:
    result.Subtract(b->region);
    break;
  case RGN_XOR:
    result.Xor(b->region);
    break;
  default:
    return ERROR;
  }
  dst->region = std::move(result);
  return RegionKind(dst->region);
}

int WINAPI OffsetRgn(HRGN hrgn, int x, int y) {
  auto r = FindRegion(hrgn);
  if (!r) return ERROR;
  // Kept inside the coordinate space, so repeated offsets cannot overflow.
  r->region.Offset(ClampCoord(x), ClampCoord(y));
  ClampToCoordSpace(r->region);
  return RegionKind(r->region);
}

int WINAPI GetRgnBox(HRGN hrgn, LPRECT lprc) {
  auto r = FindRegion(hrgn);
  if (!r || !lprc) return ERROR;
  *lprc = r->region.Bounds();
  return RegionKind(r->region);
}

BOOL WINAPI PtInRegion(HRGN hrgn, int x, int y) {
  auto r = FindRegion(hrgn);
  return r && r->region.Contains(x, y) ? TRUE : FALSE;
}

BOOL WINAPI RectInRegion(HRGN hrgn, const RECT* lprect) {
  auto r = FindRegion(hrgn);
  return r && lprect && r->region.Intersects(*lprect) ? TRUE : FALSE;
}

BOOL WINAPI EqualRgn(HRGN hrgn1, HRGN hrgn2) {
  auto a = FindRegion(hrgn1);
  auto b = FindRegion(hrgn2);
  return a && b && a->region == b->region ? TRUE : FALSE;
}

int WINAPI SelectClipRgn(HDC hdc, HRGN hrgn) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return ERROR;
  if (!hrgn) {
    dc->SetClip(std::nullopt);
  } else {
    auto r = FindRegion(hrgn);
    if (!r) return ERROR;
    dc->SetClip(r->region); // a copy: the caller may delete its region
  }
  return ClipResult(*dc);
}

int WINAPI IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
  return NarrowClip(hdc, RECT{left, top, right, bottom}, &Region::Intersect);
}

int WINAPI ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
  return NarrowClip(hdc, RECT{left, top, right, bottom}, &Region::Subtract);
}

int WINAPI GetClipBox(HDC hdc, LPRECT lprect) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc || !lprect) return ERROR;
  const Region v = dc->Drawable();
  RECT b = v.Bounds();
  if (!v.Empty()) b = RectOffset(b, -dc->state.viewport_org.x, -dc->state.viewport_org.y);
  *lprect = b;
  return RegionKind(v);
}

BOOL WINAPI PtVisible(HDC hdc, int x, int y) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return FALSE;
  const POINT p{x + dc->state.viewport_org.x, y + dc->state.viewport_org.y};
  return dc->Drawable().Contains(p.x, p.y) ? TRUE : FALSE;
}
