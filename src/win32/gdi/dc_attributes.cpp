// The simple attributes of a device context: colours, modes, viewport origin.
#include "win32/gdi/device_context.h"

using namespace win32;

BOOL WINAPI SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return FALSE;
  if (lppt) *lppt = dc->state.viewport_org;
  // Clamped when stored, so adding it to coordinates later stays within the coordinate space.
  dc->state.viewport_org = POINT{ClampCoord(x), ClampCoord(y)};
  return TRUE;
}

BOOL WINAPI GetViewportOrgEx(HDC hdc, LPPOINT lppt) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc || !lppt) return FALSE;
  *lppt = dc->state.viewport_org;
  return TRUE;
}

BOOL WINAPI OffsetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return FALSE;
  if (lppt) *lppt = dc->state.viewport_org;
  // The sum is taken in long long and clamped, so a large offset saturates instead of wrapping the
  // int.
  dc->state.viewport_org.x = ClampCoord((long long)dc->state.viewport_org.x + x);
  dc->state.viewport_org.y = ClampCoord((long long)dc->state.viewport_org.y + y);
  return TRUE;
}

int WINAPI SetBkMode(HDC hdc, int mode) {
  DeviceContext* dc = FindDC(hdc);
  // An unknown mode leaves the DC unchanged and returns 0, the same value a bad handle gives.
  if (!dc || (mode != OPAQUE && mode != TRANSPARENT)) return 0;
  int old = dc->state.bk_mode;
  dc->state.bk_mode = mode;
  return old;
}

int WINAPI GetBkMode(HDC hdc) {
  DeviceContext* dc = FindDC(hdc);
  return dc ? dc->state.bk_mode : 0;
}

COLORREF WINAPI SetBkColor(HDC hdc, COLORREF color) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return CLR_INVALID;
  COLORREF old = dc->state.bk_color;
  // The top byte is dropped, so the getter returns only the RGB part, e.g. 0x01FF0000 is stored as
  // 0x00FF0000.
  dc->state.bk_color = color & 0x00FFFFFF;
  return old;
}

COLORREF WINAPI GetBkColor(HDC hdc) {
  DeviceContext* dc = FindDC(hdc);
  return dc ? dc->state.bk_color : CLR_INVALID;
}

COLORREF WINAPI SetTextColor(HDC hdc, COLORREF color) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return CLR_INVALID;
  COLORREF old = dc->state.text_color;
  dc->state.text_color = color & 0x00FFFFFF;
  return old;
}

COLORREF WINAPI GetTextColor(HDC hdc) {
  DeviceContext* dc = FindDC(hdc);
  return dc ? dc->state.text_color : CLR_INVALID;
}

UINT WINAPI SetTextAlign(HDC hdc, UINT align) {
  DeviceContext* dc = FindDC(hdc);
  // Any flag combination is stored as given, without checking it.
  if (!dc) return GDI_ERROR;
  UINT old = dc->state.text_align;
  dc->state.text_align = align;
  return old;
}

UINT WINAPI GetTextAlign(HDC hdc) {
  DeviceContext* dc = FindDC(hdc);
  return dc ? dc->state.text_align : GDI_ERROR;
}

int WINAPI SetStretchBltMode(HDC hdc, int mode) {
  DeviceContext* dc = FindDC(hdc);
  // Only the four modes from BLACKONWHITE to HALFTONE are accepted; anything else returns 0 and
  // leaves the old mode in place.
  if (!dc || mode < BLACKONWHITE || mode > HALFTONE) return 0;
  int old = dc->state.stretch_mode;
  dc->state.stretch_mode = mode;
  return old;
}

int WINAPI GetStretchBltMode(HDC hdc) {
  DeviceContext* dc = FindDC(hdc);
  return dc ? dc->state.stretch_mode : 0;
}

int WINAPI GetDeviceCaps(HDC hdc, int index) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return 0;
  // A 96-dpi true-colour raster display; sizes are those of the surface drawn on.
  switch (index) {
  case TECHNOLOGY:
    return DT_RASDISPLAY;
  case HORZRES:
    return dc->Target().width;
  case VERTRES:
    return dc->Target().height;
  case HORZSIZE:
    // Millimetres at 96 dpi are pixels * 25.4 / 96, which is pixels * 254 / 960 in integers, e.g.
    // 1920 pixels give 508 mm.
    return dc->Target().width * 254 / 960;
  case VERTSIZE:
    return dc->Target().height * 254 / 960;
  case BITSPIXEL:
    return 32;
  case PLANES:
    return 1;
  case NUMCOLORS:
    // NUMCOLORS of -1 and SIZEPALETTE of 0 describe a device with no palette.
    return -1;
  case SIZEPALETTE:
    return 0;
  case COLORRES:
    return 24;
  case LOGPIXELSX:
  case LOGPIXELSY:
    return 96;
  case RASTERCAPS:
    return RC_BITBLT | RC_STRETCHBLT | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHDIB;
  default:
    // An unknown index returns 0, the same value as a bad handle.
    return 0;
  }
}
