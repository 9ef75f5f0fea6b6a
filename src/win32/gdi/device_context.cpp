#include "win32/gdi/device_context.h"

#include <algorithm>
#include <unordered_map>

#include "win32/gdi/surface_dc.h"

namespace win32 {
namespace {

// Only the GUI thread calls GDI (see gdi_object.h), so the table takes no lock.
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

// Puts obj in the slot; the selection count moves from the old object to the new one.
template <class T> void Reselect(std::shared_ptr<T>& slot, std::shared_ptr<T> obj) {
  if (slot == obj) return;
  if (slot) --slot->selected_in;
  if (obj) ++obj->selected_in;
  slot = std::move(obj);
}

template <class T> void KeepIfDeleted(std::shared_ptr<T>& saved, const std::shared_ptr<T>& now) {
  if (saved && FindObject(saved->Handle()) != saved) saved = now;
}

void SelectStockDefaults(DeviceContext& dc) {
  dc.Select(std::static_pointer_cast<BrushObject>(StockObject(WHITE_BRUSH)));
  dc.Select(std::static_pointer_cast<PenObject>(StockObject(BLACK_PEN)));
  dc.Select(std::static_pointer_cast<FontObject>(StockObject(SYSTEM_FONT)));
}

} // namespace

DeviceContext::DeviceContext() {
  SelectStockDefaults(*this);
  Select(DefaultBitmap());
}

DeviceContext::DeviceContext(const PixelBuffer& target, POINT origin, const Region& visible)
    : memory_(false), target_(target), origin_(origin), visible_(visible) {
  SelectStockDefaults(*this);
  SetClip(std::nullopt);
}

// Saved states hold no selection count: only what is selected now is counted, so an object
// that only a saved state holds can be deleted, and RestoreDC then keeps the one selected.
DeviceContext::~DeviceContext() {
  Reselect(state.brush, {});
  Reselect(state.pen, {});
  Reselect(state.font, {});
  Reselect(state.bitmap, {});
}

RECT DeviceContext::ToTarget(const RECT& r) const {
  const POINT a = ToTarget(r.left, r.top), b = ToTarget(r.right, r.bottom);
  return RECT{a.x, a.y, b.x, b.y};
}

Region DeviceContext::Drawable() const {
  Region v = visible_;
  if (clip_) v.Intersect(*clip_);
  return v;
}

void DeviceContext::SetClip(std::optional<Region> clip) {
  clip_ = std::move(clip);
  Region v = Drawable();
  v.Offset(origin_.x, origin_.y);
  v.Intersect(RECT{0, 0, target_.width, target_.height});
  clip_rects_ = v.Rects();
}

RECT DeviceContext::ClipBounds() const {
  RECT b{0, 0, 0, 0};
  for (const RECT& c : clip_rects_)
    b = RectUnionBounds(b, c);
  return b;
}

bool DeviceContext::CanDrawAt(POINT target) const {
  return std::any_of(clip_rects_.begin(), clip_rects_.end(),
                     [&](const RECT& c) { return RectContains(c, target.x, target.y); });
}

void DeviceContext::Select(std::shared_ptr<BrushObject> b) {
  Reselect(state.brush, std::move(b));
}
void DeviceContext::Select(std::shared_ptr<PenObject> p) {
  Reselect(state.pen, std::move(p));
}
void DeviceContext::Select(std::shared_ptr<FontObject> f) {
  Reselect(state.font, std::move(f));
}

void DeviceContext::Select(std::shared_ptr<BitmapObject> b) {
  Reselect(state.bitmap, std::move(b));
  target_ = state.bitmap ? state.bitmap->pixels : PixelBuffer{};
  visible_.Set(RECT{0, 0, target_.width, target_.height});
  SetClip(clip_); // the same clip region, over the new bitmap
}

int DeviceContext::Save() {
  saved_.push_back(Saved{state, clip_});
  return int(saved_.size());
}

bool DeviceContext::Restore(int level) {
  if (level < 0) level += int(saved_.size()) + 1; // -1 is the latest save
  if (level < 1 || level > int(saved_.size())) return false;
  Saved restored = saved_[size_t(level - 1)];
  saved_.resize(size_t(level - 1));
  // An object deleted while only a saved state held it is gone: its handle is dead, so the
  // one selected now stays.
  KeepIfDeleted(restored.state.brush, state.brush);
  KeepIfDeleted(restored.state.pen, state.pen);
  KeepIfDeleted(restored.state.font, state.font);
  KeepIfDeleted(restored.state.bitmap, state.bitmap);
  Select(restored.state.brush);
  Select(restored.state.pen);
  Select(restored.state.font);
  if (memory_ && restored.state.bitmap != state.bitmap) Select(restored.state.bitmap);
  state = std::move(restored.state); // the objects are the ones just selected: counts stay right
  SetClip(std::move(restored.clip));
  return true;
}

DeviceContext* FindDC(HDC hdc) {
  if (!hdc) return nullptr;
  auto it = DcTable().find(hdc);
  return it == DcTable().end() ? nullptr : it->second.get();
}

HDC RegisterDC(std::unique_ptr<DeviceContext> dc) {
  HDC h = dc->Handle();
  DcTable()[h] = std::move(dc);
  return h;
}

HDC CreateSurfaceDC(const PixelBuffer& target, POINT origin, const Region& visible) {
  return RegisterDC(std::make_unique<DeviceContext>(target, origin, visible));
}

} // namespace win32

using namespace win32;

HDC WINAPI CreateCompatibleDC(HDC hdc) {
  if (hdc && !FindDC(hdc)) return nullptr;
  return RegisterDC(std::make_unique<DeviceContext>());
}

// The DC's destructor deselects what it holds.
BOOL WINAPI DeleteDC(HDC hdc) {
  return DcTable().erase(hdc) > 0 ? TRUE : FALSE;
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
    if (!dc->IsMemory()) return nullptr;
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
  return dc ? dc->Save() : 0;
}

BOOL WINAPI RestoreDC(HDC hdc, int nSavedDC) {
  DeviceContext* dc = FindDC(hdc);
  return dc && dc->Restore(nSavedDC) ? TRUE : FALSE;
}
