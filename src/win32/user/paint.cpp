// Update regions, WM_PAINT and the device contexts that draw into a window's pixels.
#include <algorithm>
#include <unordered_map>

#include <wingdi.h>

#include "win32/core/gdi_geometry.h"
#include "win32/gdi/gdi_object.h"
#include "win32/gdi/surface_dc.h"
#include "win32/user/caret.h"
#include "win32/user/window.h"

namespace win32 {

namespace {

// There is one entry for each DC that MakeDc made and that is not yet finished; FinishDc uses it
// to mark the drawn area dirty on the top-level's surface.
struct DcRecord {
  HWND hwnd;
  Region touched; // in the top-level's buffer coordinates
};

std::unordered_map<HDC, DcRecord>& OpenDcs() {
  static std::unordered_map<HDC, DcRecord> dcs;
  return dcs;
}

// A window wants WM_PAINT when its update region is not empty or its frame is marked for
// repainting.
bool Paintable(const Window* w) {
  return !w->update.Empty() || w->nc_dirty;
}

// Searches depth first, parents before children, and a hidden window hides its whole subtree.
// inside turns true once the path reaches filter, or at once when there is no filter, so only
// filter and its descendants can be returned.
Window* FirstToPaint(Window* w, HWND filter, bool inside) {
  if (!(w->style & WS_VISIBLE)) return nullptr;
  inside = inside || !filter || w->handle == filter;
  if (inside && Paintable(w)) return w;
  for (Window* c : w->children)
    if (Window* found = FirstToPaint(c, filter, inside)) return found;
  return nullptr;
}

// With whole false the DC works in client coordinates: the visible region is shifted and the
// origin moved by the client offset, so drawing at (0,0) lands on the client's top-left. For
// example, a client at (4,23) in a window at offset (10,20) in the surface gives origin (14,43).
HDC MakeDc(Window* w, bool whole, const Region* limit) {
  Window* top = TopLevelOf(w);
  if (!top->surface) return nullptr;
  Region vis = VisibleRegion(w, whole);
  POINT off = OffsetInSurface(w);
  POINT origin = off;
  if (!whole) {
    vis.Offset(-w->client.left, -w->client.top);
    origin.x += w->client.left;
    origin.y += w->client.top;
  }
  if (limit) vis.Intersect(*limit);
  HDC dc = CreateSurfaceDC(top->surface->buffer, origin, vis);
  Region touched = vis;
  // Kept in buffer coordinates so that FinishDc can add it straight to the surface's dirty region.
  touched.Offset(origin.x, origin.y);
  OpenDcs()[dc] = DcRecord{w->handle, touched};
  return dc;
}

std::unordered_map<HDC, bool>& ScratchDcs() {
  static std::unordered_map<HDC, bool> dcs;
  return dcs;
}

// GetDC(NULL): a DC that measures text and selects objects but shows nothing.
HDC ScratchDc() {
  static uint32_t pixel = 0;
  static PixelBuffer one{&pixel, 1, 1, 1};
  HDC dc = CreateSurfaceDC(one, POINT{0, 0}, Region());
  try {
    ScratchDcs()[dc] = true;
  } catch (...) { // out of memory: the DC is not left behind unknown
    DeleteDC(dc);
    throw;
  }
  return dc;
}

} // namespace

bool HasPaintWork(Window* w) {
  return IsVisibleChain(w) && Paintable(w);
}

Window* FindWindowToPaint(HWND filter) {
  for (Window* top : WS().top_levels)
    if (Window* w = FirstToPaint(top, filter, false)) return w;
  return nullptr;
}

// The area is clipped to ClientRectOf(w), and erase is recorded only when something was added.
// Each visible child gets the part shifted by its own rect origin plus its client offset, and its
// grandchildren are reached unless it has WS_CLIPCHILDREN.
void InvalidateWindow(Window* w, const Region* client_region, bool erase, bool children) {
  RECT client = ClientRectOf(w);
  Region add = client_region ? *client_region : Region(client);
  add.Intersect(client);
  if (!add.Empty()) {
    w->update.Add(add);
    if (erase) w->erase_pending = true;
  }
  if (!children) return;
  for (Window* c : w->children) {
    if (!(c->style & WS_VISIBLE)) continue;
    Region part = add;
    part.Offset(-(c->rect.left + c->client.left), -(c->rect.top + c->client.top));
    InvalidateWindow(c, &part, erase, !(c->style & WS_CLIPCHILDREN));
    // The child's frame lies under the invalid area too.
    Region frame = add;
    frame.Intersect(c->rect);
    if (!frame.Empty()) c->nc_dirty = true;
  }
}

void InvalidateFrame(Window* w) {
  w->nc_dirty = true;
}

Region VisibleRegion(Window* w, bool whole_window) {
  RECT wr = ScreenRectOf(w);
  Region vis(whole_window ? RECT{0, 0, wr.right - wr.left, wr.bottom - wr.top} : w->client);
  // Clip to every ancestor's client area and cut out the siblings stacked above each level.
  for (Window* c = w; c->parent; c = c->parent) {
    Window* p = c->parent;
    POINT po = ClientOriginOf(p);
    vis.Intersect(RectOffset(ClientRectOf(p), po.x - wr.left, po.y - wr.top));
    // Only siblings earlier in p->children than c are removed, so that list runs from the top of
    // the z-order down.
    for (Window* s : p->children) {
      if (s == c) break;
      if (s->style & WS_VISIBLE) vis.Subtract(RectOffset(s->rect, po.x - wr.left, po.y - wr.top));
    }
  }
  for (Window* c : w->children)
    if (c->style & WS_VISIBLE) vis.Subtract(RectOffset(c->rect, w->client.left, w->client.top));
  // When IsVisibleChain fails, the region is emptied, so DCs made from it draw nothing.
  if (!IsVisibleChain(w)) vis.Clear();
  return vis;
}

// The surface is installed before ResizeSurface, which dereferences it. The backend gets the
// owner's surface id, or 0 when there is no owner or the owner has no surface.
void AllocateSurface(Window* top) {
  auto s = std::make_unique<Surface>();
  top->surface = std::move(s);
  ResizeSurface(top);
  SurfaceInfo info{top->cls->name, top->text,
                   top->owner && top->owner->surface ? top->owner->surface->id : 0,
                   (top->style & WS_POPUP) != 0};
  top->surface->id = GetBackend().CreateSurface(top->rect, info);
}

void ResizeSurface(Window* top) {
  Surface& s = *top->surface;
  int w = std::max<int>(0, top->rect.right - top->rect.left);
  int h = std::max<int>(0, top->rect.bottom - top->rect.top);
  std::vector<uint32_t> pixels(static_cast<std::size_t>(w) * h, 0xC0C0C0);
  for (int y = 0; y < std::min(h, s.buffer.height); ++y)
    for (int x = 0; x < std::min(w, s.buffer.width); ++x)
      pixels[y * w + x] = s.buffer.At(x, y);
  s.pixels = std::move(pixels);
  s.buffer = PixelBuffer{s.pixels.data(), w, h, w};
  s.dirty = Region(RECT{0, 0, w, h});
}

// Does nothing without a surface or a dirty area; otherwise it clips the dirty region to the
// buffer, hands it to the backend and clears it.
void PresentDirty(Window* top) {
  if (!top || !top->surface || top->surface->dirty.Empty()) return;
  top->surface->dirty.Intersect(
      RECT{0, 0, top->surface->buffer.width, top->surface->buffer.height});
  GetBackend().Present(top->surface->id, top->surface->buffer, top->surface->dirty);
  top->surface->dirty.Clear();
}

// Adds the areas touched by DCs still open on windows of this top-level, so drawing through an
// unreleased GetDC shows too; DCs whose window is gone are skipped.
void PresentPending(Window* top) {
  if (!top || !top->surface) return;
  for (const auto& [dc, rec] : OpenDcs())
    if (Window* w = OwnWindow(rec.hwnd); w && TopLevelOf(w) == top)
      top->surface->dirty.Add(rec.touched);
  PresentDirty(top);
}

// Handles not in OpenDcs, such as scratch DCs, are ignored. The DC is deleted even when its window
// is gone, but only a live window whose top-level has a surface gets its area presented, at once
// on every release.
void FinishDc(HDC dc) {
  auto it = OpenDcs().find(dc);
  if (it == OpenDcs().end()) return;
  DcRecord rec = it->second;
  OpenDcs().erase(it);
  DeleteDC(dc);
  if (Window* w = OwnWindow(rec.hwnd)) {
    Window* top = TopLevelOf(w);
    if (top->surface) {
      top->surface->dirty.Add(rec.touched);
      PresentDirty(top);
    }
  }
}

// A window-coordinate DC clipped to the window rect minus the client area, so that frame painting
// cannot reach client pixels.
HDC FrameDc(Window* w) {
  RECT wr = ScreenRectOf(w);
  Region frame(RECT{0, 0, wr.right - wr.left, wr.bottom - wr.top});
  frame.Subtract(w->client);
  return MakeDc(w, true, &frame);
}

void ReleaseFrameDc(HDC dc) {
  FinishDc(dc);
}

} // namespace win32

using namespace win32;

HDC WINAPI BeginPaint(HWND hwnd, LPPAINTSTRUCT ps) {
  Window* w = OwnWindow(hwnd);
  if (!w || !ps) return nullptr;
  *ps = PAINTSTRUCT{};
  // The flag is cleared before WM_NCPAINT so that a repaint asked for during it is kept. The
  // window is then looked up again, since the handler may destroy it.
  if (w->nc_dirty) {
    w->nc_dirty = false;
    Send(w, WM_NCPAINT, 1, 0);
    if (!(w = OwnWindow(hwnd))) return nullptr;
  }
  // The update region and erase flag are taken and cleared before painting, so invalidations made
  // during WM_PAINT wait for the next one.
  Region update = w->update;
  update.Intersect(ClientRectOf(w));
  bool erase = w->erase_pending;
  w->update.Clear();
  w->erase_pending = false;
  HideCaretForPaint(hwnd);
  HDC dc = MakeDc(w, false, &update);
  if (!dc) {
    ShowCaretAfterPaint(hwnd);
    return nullptr;
  }
  ps->hdc = dc;
  ps->rcPaint = update.Bounds();
  ps->fErase = TRUE;
  // fErase ends TRUE only when an erase was pending and WM_ERASEBKGND returned zero.
  if (erase)
    ps->fErase = Send(w, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
  else
    ps->fErase = FALSE;
  return dc;
}

BOOL WINAPI EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
  if (!ps || !ps->hdc) return FALSE;
  FinishDc(ps->hdc);
  ShowCaretAfterPaint(hwnd);
  return TRUE;
}

HDC WINAPI GetDC(HWND hwnd) {
  if (!hwnd) return ScratchDc();
  Window* w = OwnWindow(hwnd);
  return w ? MakeDc(w, false, nullptr) : nullptr;
}

HDC WINAPI GetWindowDC(HWND hwnd) {
  if (!hwnd) return ScratchDc();
  Window* w = OwnWindow(hwnd);
  return w ? MakeDc(w, true, nullptr) : nullptr;
}

// hwnd is ignored. Window DCs are finished and presented, scratch DCs are deleted, and either case
// returns 1.
int WINAPI ReleaseDC(HWND, HDC hdc) {
  if (!hdc) return 0;
  if (OpenDcs().count(hdc)) {
    FinishDc(hdc);
    return 1;
  }
  if (ScratchDcs().erase(hdc)) {
    DeleteDC(hdc);
    return 1;
  }
  return 0; // not a DC that GetDC handed out
}

HWND WINAPI WindowFromDC(HDC hdc) {
  auto it = OpenDcs().find(hdc);
  return it == OpenDcs().end() ? nullptr : it->second.hwnd;
}

// With no hwnd, every top-level's frame and whole client are invalidated, children included
// whatever WS_CLIPCHILDREN says; with an hwnd, the frame is left alone.
BOOL WINAPI InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  if (!hwnd) {
    for (Window* top : WS().top_levels) {
      InvalidateFrame(top);
      InvalidateWindow(top, nullptr, erase, true);
    }
    return TRUE;
  }
  Window* w = OwnWindow(hwnd);
  if (!w) return FALSE;
  Region r = rect ? Region(*rect) : Region(ClientRectOf(w));
  InvalidateWindow(w, &r, erase, !(w->style & WS_CLIPCHILDREN));
  return TRUE;
}

BOOL WINAPI ValidateRect(HWND hwnd, const RECT* rect) {
  Window* w = OwnWindow(hwnd);
  if (!w) return FALSE;
  if (rect) {
    w->update.Subtract(*rect);
  } else {
    w->update.Clear();
  }
  // The frame flag is not touched, and the erase flag drops only once nothing is left to update.
  if (w->update.Empty()) w->erase_pending = false;
  return TRUE;
}

namespace {

// Asked with erase = TRUE, the update getters erase what is pending before they answer.
void EraseIfAsked(Window* w, BOOL erase) {
  // The DC is clipped to the update region, which itself stays as it was; the erase flag is
  // cleared before the send.
  if (!erase || !w->erase_pending || w->update.Empty()) return;
  HDC dc = MakeDc(w, false, &w->update);
  w->erase_pending = false;
  Send(w, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  FinishDc(dc);
}

} // namespace

BOOL WINAPI GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase) {
  Window* w = OwnWindow(hwnd);
  if (!w) return FALSE;
  RECT b = w->update.Bounds();
  if (rect) *rect = b;
  EraseIfAsked(w, erase);
  return !RectEmpty(b);
}

int WINAPI GetUpdateRgn(HWND hwnd, HRGN rgn, BOOL erase) {
  Window* w = OwnWindow(hwnd);
  if (!w || !rgn || GetObjectType(rgn) != OBJ_REGION) return ERROR;
  Region update = w->update;
  static_cast<RegionObject*>(rgn)->region = update;
  EraseIfAsked(w, erase);
  return RegionKind(update);
}

namespace {

// Child handles are gathered first and each is looked up again, since a WM_PAINT handler may
// destroy or add windows; w is likewise looked up again after its own send.
void UpdateNow(Window* w, bool children) {
  HWND h = w->handle;
  if (HasPaintWork(w)) Send(w, WM_PAINT, 0, 0);
  if (!children || !(w = OwnWindow(h))) return;
  std::vector<HWND> kids;
  for (Window* c : w->children)
    kids.push_back(c->handle);
  for (HWND k : kids)
    if (Window* c = OwnWindow(k)) UpdateNow(c, true);
}

} // namespace

BOOL WINAPI UpdateWindow(HWND hwnd) {
  Window* w = OwnWindow(hwnd);
  if (!w) return FALSE;
  UpdateNow(w, true);
  return TRUE;
}

BOOL WINAPI RedrawWindow(HWND hwnd, const RECT* rect, HRGN rgn, UINT flags) {
  Window* w = hwnd ? OwnWindow(hwnd) : nullptr;
  if (!w) return FALSE;
  Region area = rect ? Region(*rect) : Region(ClientRectOf(w));
  if (rgn) {
    if (GetObjectType(rgn) != OBJ_REGION) return FALSE;
    area = static_cast<RegionObject*>(rgn)->region;
  }
  // RDW_ALLCHILDREN forces children in, RDW_NOCHILDREN keeps them out, and otherwise
  // WS_CLIPCHILDREN decides; rgn, when given, replaces rect.
  bool children =
      (flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(w->style & WS_CLIPCHILDREN));
  if (flags & RDW_INVALIDATE) {
    InvalidateWindow(w, &area, (flags & RDW_ERASE) != 0, children);
    if (flags & RDW_FRAME) InvalidateFrame(w);
  } else if (flags & RDW_VALIDATE) {
    w->update.Subtract(area);
    if (flags & RDW_NOFRAME) w->nc_dirty = false;
    if (flags & RDW_NOERASE) w->erase_pending = false;
  }
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) UpdateNow(w, children);
  return TRUE;
}
