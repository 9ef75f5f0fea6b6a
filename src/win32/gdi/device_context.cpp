#include "win32/gdi/device_context.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "win32/gdi/surface_dc.h"

namespace win32 {
namespace {

std::mutex& DcMutex() {
  static std::mutex m;
  return m;
}

std::unordered_map<HDC, std::unique_ptr<DeviceContext>>& DcTable() {
  static std::unordered_map<HDC, std::unique_ptr<DeviceContext>> t;
  return t;
}

// A new memory DC holds a 1 x 1 bitmap until the program selects its own.
std::shared_ptr<BitmapObject> DefaultBitmap() {
  static std::shared_ptr<BitmapObject> bmp = [] {
    auto b = std::make_shared<BitmapObject>();
    b->storage.assign(1, 0);
    b->pixels = PixelBuffer{b->storage.data(), 1, 1, 1};
    b->stock = true;
    RegisterAny(b);
    return b;
  }();
  return bmp;
}

template <class T> void Swap(std::shared_ptr<T>& slot, std::shared_ptr<T> obj) {
  if (slot == obj) return;
  if (slot) --slot->selected_in;
  if (obj) ++obj->selected_in;
  slot = std::move(obj);
}

void InitDefaults(DeviceContext& dc) {
  dc.Select(std::static_pointer_cast<BrushObject>(StockObject(WHITE_BRUSH)));
  dc.Select(std::static_pointer_cast<PenObject>(StockObject(BLACK_PEN)));
  dc.Select(std::static_pointer_cast<FontObject>(StockObject(SYSTEM_FONT)));
}

} // namespace

int RegionKind(const Region& r) {
  if (r.Empty()) return NULLREGION;
  return r.Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

RECT OrderedRect(long long left, long long top, long long right, long long bottom) {
  return RECT{ClampCoord(std::min(left, right)), ClampCoord(std::min(top, bottom)),
              ClampCoord(std::max(left, right)), ClampCoord(std::max(top, bottom))};
}

RECT DeviceContext::ToTarget(const RECT& r) const {
  const POINT a = ToTarget(r.left, r.top), b = ToTarget(r.right, r.bottom);
  return RECT{a.x, a.y, b.x, b.y};
}

Region DeviceContext::VisibleDevice() const {
  Region v = visible;
  if (state.clip) v.Intersect(*state.clip);
  return v;
}

void DeviceContext::UpdateClip() {
  Region v = VisibleDevice();
  v.Offset(origin.x, origin.y);
  v.Intersect(RECT{0, 0, target.width, target.height});
  clip_rects = v.Rects();
}

void DeviceContext::Select(std::shared_ptr<BrushObject> b) {
  Swap(state.brush, std::move(b));
}
void DeviceContext::Select(std::shared_ptr<PenObject> p) {
  Swap(state.pen, std::move(p));
}
void DeviceContext::Select(std::shared_ptr<FontObject> f) {
  Swap(state.font, std::move(f));
}

void DeviceContext::Select(std::shared_ptr<BitmapObject> b) {
  Swap(state.bitmap, std::move(b));
  target = state.bitmap ? state.bitmap->pixels : PixelBuffer{};
  visible.Set(RECT{0, 0, target.width, target.height});
  UpdateClip();
}

void DeviceContext::ReleaseAll(DcState& s) {
  Swap(s.brush, {});
  Swap(s.pen, {});
  Swap(s.font, {});
  Swap(s.bitmap, {});
}

DeviceContext* FindDC(HDC hdc) {
  if (!hdc) return nullptr;
  std::lock_guard<std::mutex> lock(DcMutex());
  auto it = DcTable().find(hdc);
  return it == DcTable().end() ? nullptr : it->second.get();
}

HDC RegisterDC(std::unique_ptr<DeviceContext> dc) {
  HDC h = dc->Handle();
  std::lock_guard<std::mutex> lock(DcMutex());
  DcTable()[h] = std::move(dc);
  return h;
}

HDC CreateSurfaceDC(const PixelBuffer& target, POINT origin, const Region& visible) {
  auto dc = std::make_unique<DeviceContext>();
  dc->memory = false;
  dc->target = target;
  dc->origin = origin;
  dc->visible = visible;
  InitDefaults(*dc);
  dc->UpdateClip();
  return RegisterDC(std::move(dc));
}

} // namespace win32

using namespace win32;

HDC WINAPI CreateCompatibleDC(HDC hdc) {
  if (hdc && !FindDC(hdc)) return nullptr;
  auto dc = std::make_unique<DeviceContext>();
  InitDefaults(*dc);
  dc->Select(DefaultBitmap());
  return RegisterDC(std::move(dc));
}

BOOL WINAPI DeleteDC(HDC hdc) {
  std::unique_ptr<DeviceContext> dc;
  {
    std::lock_guard<std::mutex> lock(DcMutex());
    auto it = DcTable().find(hdc);
    if (it == DcTable().end()) return FALSE;
    dc = std::move(it->second);
    DcTable().erase(it);
  }
  dc->ReleaseAll(dc->state);
  return TRUE;
}

HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ h) {
  DeviceContext* dc = FindDC(hdc);
  auto obj = FindObject(h);
  if (!dc || !obj) return nullptr;
  switch (obj->object_type) {
  case OBJ_BRUSH: {
    HGDIOBJ old = dc->state.brush->Handle();
    dc->Select(std::static_pointer_cast<BrushObject>(obj));
    return old;
  }
  case OBJ_PEN: {
    HGDIOBJ old = dc->state.pen->Handle();
    dc->Select(std::static_pointer_cast<PenObject>(obj));
    return old;
  }
  case OBJ_FONT: {
    HGDIOBJ old = dc->state.font->Handle();
    dc->Select(std::static_pointer_cast<FontObject>(obj));
    return old;
  }
  case OBJ_BITMAP: {
    auto bmp = std::static_pointer_cast<BitmapObject>(obj);
    if (!dc->memory) return nullptr;
    if (bmp == dc->state.bitmap) return bmp->Handle();
    if (bmp->selected_in > 0 && !bmp->stock) return nullptr; // one DC at a time
    HGDIOBJ old = dc->state.bitmap->Handle();
    dc->Select(bmp);
    return old;
  }
  case OBJ_REGION:
    return reinterpret_cast<HGDIOBJ>(intptr_t(SelectClipRgn(hdc, static_cast<HRGN>(h))));
  default:
    return nullptr;
  }
}

HGDIOBJ WINAPI GetCurrentObject(HDC hdc, UINT type) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return nullptr;
  switch (type) {
  case OBJ_BRUSH:
    return dc->state.brush->Handle();
  case OBJ_PEN:
    return dc->state.pen->Handle();
  case OBJ_FONT:
    return dc->state.font->Handle();
  case OBJ_BITMAP:
    return dc->state.bitmap ? dc->state.bitmap->Handle() : nullptr;
  default:
    return nullptr;
  }
}

int WINAPI SaveDC(HDC hdc) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return 0;
  dc->saved.push_back(dc->state);
  return int(dc->saved.size());
}

BOOL WINAPI RestoreDC(HDC hdc, int nSavedDC) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc || nSavedDC == 0) return FALSE;
  const int depth = int(dc->saved.size());
  const int level = nSavedDC > 0 ? nSavedDC : depth + 1 + nSavedDC;
  if (level < 1 || level > depth) return FALSE;
  DcState restored = dc->saved[size_t(level - 1)];
  dc->saved.resize(size_t(level - 1));
  dc->Select(restored.brush);
  dc->Select(restored.pen);
  dc->Select(restored.font);
  if (dc->memory && restored.bitmap != dc->state.bitmap) dc->Select(restored.bitmap);
  dc->state = restored; // the objects are the ones just selected, counts stay right
  dc->UpdateClip();
  return TRUE;
}
