/*
 * Keeps the table of live GDI objects, each held by a shared pointer under its handle. RegisterAny
 * adds an entry, FindObject looks one up and UnregisterObject drops it. Stock objects are built on
 * first request, marked stock and registered, so DeleteObject finds them but never removes them.
 * The exported functions create pens and brushes, delete objects and report an object's type or
 * its logical description. Handles that carry a system colour index are answered with a new solid
 * brush instead of a table entry.
 */
#include "win32/gdi/gdi_object.h"

#include <cstring>
#include <unordered_map>

namespace win32 {
namespace {

// Only the GUI thread calls GDI (see gdi_object.h), so the table takes no lock.
std::unordered_map<HGDIOBJ, std::shared_ptr<GdiObject>>& ObjectTable() {
  static std::unordered_map<HGDIOBJ, std::shared_ptr<GdiObject>> t;
  return t;
}

std::shared_ptr<PenObject> MakePen(UINT style, int width, COLORREF color) {
  auto p = std::make_shared<PenObject>();
  p->style = style;
  // A zero or negative width gives a one-pixel pen.
  p->width = width < 1 ? 1 : width;
  // Masking drops the top byte of the colour reference and keeps only its RGB part.
  p->color = color & 0x00FFFFFF;
  return p;
}

std::shared_ptr<GdiObject> MakeStock(int index) {
  switch (index) {
  case WHITE_BRUSH:
    return MakeBrush(BS_SOLID, RGB(255, 255, 255));
  case LTGRAY_BRUSH:
    return MakeBrush(BS_SOLID, RGB(192, 192, 192));
  case GRAY_BRUSH:
    return MakeBrush(BS_SOLID, RGB(128, 128, 128));
  case DKGRAY_BRUSH:
    return MakeBrush(BS_SOLID, RGB(64, 64, 64));
  case BLACK_BRUSH:
    return MakeBrush(BS_SOLID, RGB(0, 0, 0));
  case NULL_BRUSH:
    return MakeBrush(BS_NULL, 0);
  case WHITE_PEN:
    return MakePen(PS_SOLID, 1, RGB(255, 255, 255));
  case BLACK_PEN:
    return MakePen(PS_SOLID, 1, RGB(0, 0, 0));
  case NULL_PEN:
    return MakePen(PS_NULL, 1, 0);
  case OEM_FIXED_FONT:
  case ANSI_FIXED_FONT:
  case ANSI_VAR_FONT:
  case SYSTEM_FONT:
  case DEVICE_DEFAULT_FONT:
  case SYSTEM_FIXED_FONT:
  case DEFAULT_GUI_FONT:
    return MakeStockFont(index);
  default:
    // A null result is not cached by StockObject, so an unsupported index is simply refused each
    // time.
    return nullptr;
  }
}

} // namespace

std::shared_ptr<BrushObject> MakeBrush(UINT style, COLORREF color) {
  auto b = std::make_shared<BrushObject>();
  b->style = style;
  b->color = color & 0x00FFFFFF;
  return b;
}

void RegisterAny(std::shared_ptr<GdiObject> obj) {
  HGDIOBJ h = obj->Handle();
  // Registering a handle that is already present replaces its old entry.
  ObjectTable()[h] = std::move(obj);
}

std::shared_ptr<GdiObject> FindObject(HGDIOBJ h) {
  if (!h) return nullptr;
  auto it = ObjectTable().find(h);
  return it == ObjectTable().end() ? nullptr : it->second;
}

bool UnregisterObject(HGDIOBJ h) {
  return ObjectTable().erase(h) > 0;
}

std::shared_ptr<GdiObject> StockObject(int index) {
  // The cache is sized by DEFAULT_GUI_FONT, so that must stay the highest stock index MakeStock
  // handles.
  constexpr int kCount = DEFAULT_GUI_FONT + 1;
  static std::array<std::shared_ptr<GdiObject>, kCount> stock;
  if (index < 0 || index >= kCount) return nullptr;
  if (!stock[index]) {
    stock[index] = MakeStock(index);
    if (!stock[index]) return nullptr;
    // The flag is set before registering, so DeleteObject never sees this object as deletable.
    stock[index]->stock = true;
    RegisterAny(stock[index]);
  }
  return stock[index];
}

bool IsSysColorBrushValue(HBRUSH h) {
  auto v = reinterpret_cast<uintptr_t>(h);
  // The accepted values run from 1 to COLOR_MENUBAR + 1, which no object address takes. For
  // example, (HBRUSH)(COLOR_WINDOW + 1) reads as GetSysColor(COLOR_WINDOW).
  return v >= 1 && v <= COLOR_MENUBAR + 1;
}

std::shared_ptr<BrushObject> FindBrush(HBRUSH h) {
  if (IsSysColorBrushValue(h))
    return MakeBrush(BS_SOLID, GetSysColor(int(reinterpret_cast<uintptr_t>(h)) - 1));
  return FindObjectAs<BrushObject>(h);
}

} // namespace win32

using namespace win32;

HGDIOBJ WINAPI GetStockObject(int i) {
  auto obj = StockObject(i);
  return obj ? obj->Handle() : nullptr;
}

HBRUSH WINAPI CreateSolidBrush(COLORREF color) {
  return RegisterObject(MakeBrush(BS_SOLID, color));
}

HPEN WINAPI CreatePen(int iStyle, int cWidth, COLORREF color) {
  if (iStyle < PS_SOLID || iStyle > PS_INSIDEFRAME) return nullptr;
  return RegisterObject(MakePen(UINT(iStyle), cWidth, color));
}

BOOL WINAPI DeleteObject(HGDIOBJ h) {
  auto obj = FindObject(h);
  if (!obj) return FALSE;
  // Deleting a stock object reports success but leaves it in place.
  if (obj->stock) return TRUE;
  // A bitmap selected into a memory DC stays; pens, brushes and fonts die when deselected.
  // What only a state SaveDC kept holds can go: RestoreDC then keeps what is selected.
  if (obj->object_type == OBJ_BITMAP && obj->selected_in > 0) return FALSE;
  // Only the table's reference is dropped. A device context that still holds the object keeps it
  // alive until it is deselected.
  return UnregisterObject(h) ? TRUE : FALSE;
}

BOOL WINAPI GdiFlush() {
  return TRUE;
}

DWORD WINAPI GetObjectType(HGDIOBJ h) {
  auto obj = FindObject(h);
  return obj ? obj->object_type : 0;
}

namespace {

// With a null buffer only the size is reported. A buffer that is too small gets nothing copied and
// 0 returned.
template <class T> int CopyOut(const T& value, int c, LPVOID pv) {
  if (!pv) return int(sizeof(T));
  if (c < int(sizeof(T))) return 0;
  std::memcpy(pv, &value, sizeof(T));
  return int(sizeof(T));
}

} // namespace

int WINAPI GetObjectA(HANDLE h, int c, LPVOID pv) {
  auto obj = FindObject(static_cast<HGDIOBJ>(h));
  if (!obj) return 0;
  if (auto bmp = std::dynamic_pointer_cast<BitmapObject>(obj)) {
    BITMAP bm{};
    bm.bmWidth = bmp->pixels.width;
    bm.bmHeight = bmp->pixels.height;
    bm.bmPlanes = 1;
    bm.bmBitsPixel = bmp->monochrome ? 1 : 32;
    // Row bytes are rounded up to a multiple of two: a one-bit bitmap 10 pixels wide gives (10 +
    // 15) / 16 * 2 = 2 bytes, and a 32-bit one 3 pixels wide gives 12.
    bm.bmWidthBytes = (bmp->pixels.width * bm.bmBitsPixel + 15) / 16 * 2;
    bm.bmBits = bmp->dib_bits;
    return CopyOut(bm, c, pv);
  }
  if (auto pen = std::dynamic_pointer_cast<PenObject>(obj)) {
    LOGPEN lp{pen->style, POINT{pen->width, 0}, pen->color};
    return CopyOut(lp, c, pv);
  }
  if (auto brush = std::dynamic_pointer_cast<BrushObject>(obj)) {
    LOGBRUSH lb{brush->style, brush->color, brush->hatch};
    return CopyOut(lb, c, pv);
  }
  if (auto font = std::dynamic_pointer_cast<FontObject>(obj)) return CopyOut(font->log_font, c, pv);
  // Regions, and any other type not tested above, report 0.
  return 0;
}
