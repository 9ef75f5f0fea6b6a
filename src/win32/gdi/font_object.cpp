// Font objects: a logical font is stored as given and matched to a face when first used.
#include <cstring>

#include "win32/gdi/gdi_object.h"

namespace win32 {
namespace {

LOGFONTA MakeLogFont(LONG height, LONG weight, BYTE pitch_and_family, const char* face) {
  LOGFONTA lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfPitchAndFamily = pitch_and_family;
  // lf is zeroed and at most LF_FACESIZE - 1 bytes are copied, so the last byte stays the
  // terminator.
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return lf;
}

} // namespace

std::shared_ptr<FontObject> MakeStockFont(int index) {
  auto f = std::make_shared<FontObject>();
  // Any index not listed, including an unknown one, gets the MS Sans Serif font. A positive height
  // measures the whole cell and a negative one the character without internal leading.
  switch (index) {
  case SYSTEM_FONT:
  case DEVICE_DEFAULT_FONT:
    // The classic system font: bold, 16 pixels from top of cell to bottom.
    f->log_font = MakeLogFont(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System");
    break;
  case OEM_FIXED_FONT:
  case ANSI_FIXED_FONT:
  case SYSTEM_FIXED_FONT:
    f->log_font = MakeLogFont(-13, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier New");
    break;
  default: // DEFAULT_GUI_FONT, ANSI_VAR_FONT: 8 pt at 96 dpi
    f->log_font = MakeLogFont(-11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
    break;
  }
  return f;
}

} // namespace win32

using namespace win32;

HFONT WINAPI CreateFontIndirectA(const LOGFONTA* lplf) {
  if (!lplf) return nullptr;
  auto f = std::make_shared<FontObject>();
  f->log_font = *lplf;
  // The caller's face name may fill the whole array unterminated. Forcing the last byte keeps
  // later string reads inside it. Every other field is kept exactly as given.
  f->log_font.lfFaceName[LF_FACESIZE - 1] = '\0';
  return RegisterObject(f);
}

HFONT WINAPI CreateFontA(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight,
                         DWORD bItalic, DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet,
                         DWORD iOutPrecision, DWORD iClipPrecision, DWORD iQuality,
                         DWORD iPitchAndFamily, LPCSTR pszFaceName) {
  LOGFONTA lf{};
  lf.lfHeight = cHeight;
  lf.lfWidth = cWidth;
  lf.lfEscapement = cEscapement;
  lf.lfOrientation = cOrientation;
  lf.lfWeight = cWeight;
  // Flags become 0 or 1. Each other DWORD is cut to its low byte, so iCharSet 0x1CC is stored as
  // 0xCC.
  lf.lfItalic = BYTE(bItalic != 0);
  lf.lfUnderline = BYTE(bUnderline != 0);
  lf.lfStrikeOut = BYTE(bStrikeOut != 0);
  lf.lfCharSet = BYTE(iCharSet);
  lf.lfOutPrecision = BYTE(iOutPrecision);
  lf.lfClipPrecision = BYTE(iClipPrecision);
  lf.lfQuality = BYTE(iQuality);
  lf.lfPitchAndFamily = BYTE(iPitchAndFamily);
  // A null name leaves the face name empty, so matching goes by pitch and family alone.
  if (pszFaceName) std::strncpy(lf.lfFaceName, pszFaceName, LF_FACESIZE - 1);
  return CreateFontIndirectA(&lf);
}
