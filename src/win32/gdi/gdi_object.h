// GDI objects behind the handles. A handle is the address of its object's handle base;
// the table below says which handles are alive, so a stale or foreign handle is refused
// instead of being followed. Device contexts hold shared references to what is selected
// into them, so deleting a selected brush or font frees it only when it is deselected.
//
// One thread draws: GDI, like the window system above it, is called from the program's
// one GUI thread only (the audio playback thread never draws). So the object and DC
// tables, the stock objects and the font caches take no locks, and a DeviceContext*
// from FindDC stays valid until that same thread calls DeleteDC.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "win32/core/pixel_buffer.h"
#include "win32/core/region.h"
#include "wingdi.h"

namespace win32 {

class FontInstance;

struct GdiObject {
  explicit GdiObject(DWORD type) : object_type(type) {}
  virtual ~GdiObject() = default;
  virtual HGDIOBJ Handle() = 0;
  const DWORD object_type; // OBJ_PEN, OBJ_BRUSH ...
  bool stock = false;
  int selected_in = 0; // number of device contexts holding it
};

struct BrushObject final : HBRUSH__, GdiObject {
  BrushObject() : GdiObject(OBJ_BRUSH) {}
  HGDIOBJ Handle() override { return static_cast<HBRUSH>(this); }
  UINT style = BS_SOLID;
  COLORREF color = 0;
  ULONG_PTR hatch = 0;
  // BS_PATTERN: the brush's own copy of its bitmap's pixels, row 0 on top. A monochrome
  // one holds 0 for its 0 bits and 0xFFFFFF for its 1 bits.
  std::shared_ptr<const std::vector<uint32_t>> tile;
  int tile_width = 0, tile_height = 0;
  bool monochrome = false;
};

struct PenObject final : HPEN__, GdiObject {
  PenObject() : GdiObject(OBJ_PEN) {}
  HGDIOBJ Handle() override { return static_cast<HPEN>(this); }
  UINT style = PS_SOLID;
  int width = 1;
  COLORREF color = 0;
};

struct BitmapObject final : HBITMAP__, GdiObject {
  BitmapObject() : GdiObject(OBJ_BITMAP) {}
  HGDIOBJ Handle() override { return static_cast<HBITMAP>(this); }
  std::vector<uint32_t> storage;
  PixelBuffer pixels;       // row 0 on top whatever the memory order
  void* dib_bits = nullptr; // memory start for a DIB section, else null
  bool monochrome = false;  // one bit per pixel: its pixels are 0 or 0xFFFFFF
};

struct RegionObject final : HRGN__, GdiObject {
  RegionObject() : GdiObject(OBJ_REGION) {}
  HGDIOBJ Handle() override { return static_cast<HRGN>(this); }
  Region region;
};

struct FontObject final : HFONT__, GdiObject {
  FontObject() : GdiObject(OBJ_FONT) {}
  HGDIOBJ Handle() override { return static_cast<HFONT>(this); }
  LOGFONTA log_font{};
  std::shared_ptr<FontInstance> instance; // resolved on first use
};

void RegisterAny(std::shared_ptr<GdiObject> obj);
std::shared_ptr<GdiObject> FindObject(HGDIOBJ h);
bool UnregisterObject(HGDIOBJ h);

// Registers a new object and returns it; the table owns it until DeleteObject.
template <class T> T* RegisterObject(std::shared_ptr<T> obj) {
  T* raw = obj.get();
  RegisterAny(std::move(obj));
  return raw;
}

template <class T> std::shared_ptr<T> FindObjectAs(HGDIOBJ h) {
  return std::dynamic_pointer_cast<T>(FindObject(h));
}

// The stock object of that index (a stock font is made by the font code).
std::shared_ptr<GdiObject> StockObject(int index);
std::shared_ptr<FontObject> MakeStockFont(int index);

// Pixel values are 0x00RRGGBB, colour references 0x00BBGGRR.
inline uint32_t ColorToPixel(COLORREF c) {
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
inline COLORREF PixelToColor(uint32_t p) {
  return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
}

// Handles of the form (HBRUSH)(COLOR_xxx + 1) name a system colour, as FillRect accepts.
bool IsSysColorBrushValue(HBRUSH h);
// The brush of a handle, system colour values included (as a new solid brush); null for an
// unknown handle.
std::shared_ptr<BrushObject> FindBrush(HBRUSH h);
std::shared_ptr<BrushObject> MakeBrush(UINT style, COLORREF color);
// A BS_PATTERN brush holding its own copy of the bitmap's pixels; null for an empty bitmap.
std::shared_ptr<BrushObject> MakePatternBrush(const BitmapObject& bmp);

} // namespace win32
