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
  int saved_in = 0;    // number of saved states (SaveDC) holding it; counted for bitmaps
};

struct BrushObject final : HBRUSH__, GdiObject {
  BrushObject() : GdiObject(OBJ_BRUSH) {}
  HGDIOBJ Handle() override { return static_cast<HBRUSH>(this); }
  UINT style = BS_SOLID;
  COLORREF color = 0;
  // The fill colour as a pixel; false for a hollow brush.
  bool FillPixel(uint32_t& pixel) const;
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
// The fill colour of a brush handle, system colour values included; false for a hollow or
// unknown brush.
bool BrushPixel(HBRUSH h, uint32_t& pixel);

} // namespace win32
