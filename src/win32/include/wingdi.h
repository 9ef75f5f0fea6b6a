// Drawing: device contexts, GDI objects, raster operations, fonts and text.
// The few drawing calls that live in user32 on the classic system (FillRect, DrawTextA,
// GetSysColor ...) are declared here too: they are all implemented by our GDI layer.
#pragma once

#include "windef.h"

// Region kinds returned by the clip and region functions.
#define ERROR 0
// The answers rise with complexity: a NULLREGION is empty, a SIMPLEREGION is one rectangle, and a
// COMPLEXREGION is more than one. ERROR is 0, so a plain truth test separates failure from all
// three.
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3
#define RGN_ERROR ERROR

// These are the CombineRgn modes. RGN_DIFF keeps what lies in the first source and not in the
// second.
#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
#define RGN_DIFF 4
#define RGN_COPY 5

// CLR_INVALID is the all-ones DWORD, a value no RGB() result can reach because RGB leaves the top
// byte 0.
#define CLR_INVALID 0xFFFFFFFF
#define GDI_ERROR 0xFFFFFFFFL
// HGDI_ERROR is the handle value -1, which is distinct from a null handle, so the two failure
// markers need separate comparisons.
#define HGDI_ERROR ((HGDIOBJ)(LONG_PTR)-1)

// Ternary raster operations: the high word's low byte is the truth table over
// pattern 0xF0, source 0xCC and destination 0xAA.
#define SRCCOPY 0x00CC0020
// SRCPAINT is source OR destination: 0xCC | 0xAA = 0xEE.
#define SRCPAINT 0x00EE0086
// SRCAND is source AND destination: 0xCC & 0xAA = 0x88.
#define SRCAND 0x008800C6
// SRCINVERT is source XOR destination: 0xCC ^ 0xAA = 0x66.
#define SRCINVERT 0x00660046
// SRCERASE is source AND NOT destination: 0xCC & 0x55 = 0x44.
#define SRCERASE 0x00440328
#define NOTSRCCOPY 0x00330008
// NOTSRCERASE is NOT (source OR destination): ~0xEE = 0x11.
#define NOTSRCERASE 0x001100A6
// MERGECOPY is pattern AND source: 0xF0 & 0xCC = 0xC0.
#define MERGECOPY 0x00C000CA
// MERGEPAINT is NOT source OR destination: 0x33 | 0xAA = 0xBB.
#define MERGEPAINT 0x00BB0226
#define PATCOPY 0x00F00021
// PATPAINT is pattern OR NOT source OR destination: 0xF0 | 0x33 | 0xAA = 0xFB.
#define PATPAINT 0x00FB0A09
// PATINVERT is pattern XOR destination: 0xF0 ^ 0xAA = 0x5A. Like PATCOPY and DSTINVERT, its table
// is the same whatever the source bit is.
#define PATINVERT 0x005A0049
#define DSTINVERT 0x00550009
// BLACKNESS (table 0x00) and WHITENESS (table 0xFF) ignore all three inputs.
#define BLACKNESS 0x00000042
#define WHITENESS 0x00FF0062

// Stock objects.
#define WHITE_BRUSH 0
// These are GetStockObject indices. The HGDIOBJ it returns must be cast to HBRUSH, HPEN or HFONT.
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
// HOLLOW_BRUSH is the same index as NULL_BRUSH, and so names the same stock object.
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define SYSTEM_FIXED_FONT 16
#define DEFAULT_GUI_FONT 17

// Object types (GetObjectType, GetCurrentObject).
#define OBJ_PEN 1
// These are the answers of GetObjectType. A DC from CreateCompatibleDC reports OBJ_MEMDC rather
// than OBJ_DC.
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_REGION 8
#define OBJ_MEMDC 10

// Pens and brushes.
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6
// The pen styles 0..6 sit in the low four bits, so style & PS_STYLE_MASK recovers the style from a
// value with other bits set.
#define PS_STYLE_MASK 0x0000000F

// These brush styles reuse the numbers of winuser.h's button styles (BS_NULL and BS_DEFPUSHBUTTON
// are both 1). Which meaning applies depends on whether the value goes to a brush or to a button.
#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
#define BS_HATCHED 2
#define BS_PATTERN 3
// HS_ values are hatch indices for CreateHatchBrush, or for lbHatch when lbStyle is BS_HATCHED.
#define HS_HORIZONTAL 0
#define HS_VERTICAL 1
#define HS_FDIAGONAL 2
#define HS_BDIAGONAL 3
#define HS_CROSS 4
#define HS_DIAGCROSS 5

// Background modes, stretch modes, text alignment.
#define TRANSPARENT 1
#define OPAQUE 2

#define BLACKONWHITE 1
#define WHITEONBLACK 2
#define COLORONCOLOR 3
#define HALFTONE 4
// The STRETCH_ names are aliases of the four stretch modes above and share their values.
#define STRETCH_ANDSCANS BLACKONWHITE
#define STRETCH_ORSCANS WHITEONBLACK
#define STRETCH_DELETESCANS COLORONCOLOR
#define STRETCH_HALFTONE HALFTONE

#define TA_NOUPDATECP 0
#define TA_UPDATECP 1
#define TA_LEFT 0
// TA_CENTER (6) contains the TA_RIGHT bit (2), so align & TA_RIGHT is also true for centred text.
// Compare align & 6 with each value instead.
#define TA_RIGHT 2
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
// TA_BASELINE (24) contains the TA_BOTTOM bit (8), so the vertical choice is read as align & 24
// and compared with 0, 8 or 24.
#define TA_BASELINE 24

#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004

// DrawTextA formats.
#define DT_TOP 0x00000000
// DT_TOP and DT_LEFT are 0, the defaults when no vertical or horizontal flag is given, so they
// cannot be tested for with &.
#define DT_LEFT 0x00000000
#define DT_CENTER 0x00000001
#define DT_RIGHT 0x00000002
#define DT_VCENTER 0x00000004
#define DT_BOTTOM 0x00000008
#define DT_WORDBREAK 0x00000010
#define DT_SINGLELINE 0x00000020
#define DT_EXPANDTABS 0x00000040
#define DT_TABSTOP 0x00000080
#define DT_NOCLIP 0x00000100
#define DT_EXTERNALLEADING 0x00000200
#define DT_CALCRECT 0x00000400
#define DT_NOPREFIX 0x00000800
#define DT_INTERNAL 0x00001000
#define DT_EDITCONTROL 0x00002000
#define DT_END_ELLIPSIS 0x00008000
#define DT_HIDEPREFIX 0x00100000
#define DT_PREFIXONLY 0x00200000

// Fonts.
#define LF_FACESIZE 32
#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_HEAVY 900

#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define OEM_CHARSET 255
// RUSSIAN_CHARSET is the Cyrillic set, matching the Windows-1251 bytes that the A text calls take.
#define RUSSIAN_CHARSET 204

#define OUT_DEFAULT_PRECIS 0
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define NONANTIALIASED_QUALITY 3
#define ANTIALIASED_QUALITY 4

// lfPitchAndFamily combines a pitch in the low bits with a family in the high nibble: FIXED_PITCH
// | FF_MODERN is 0x31.
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30
#define FF_SCRIPT 0x40
#define FF_DECORATIVE 0x50

// Set when the font is NOT fixed pitch (the classic, inverted meaning).
#define TMPF_FIXED_PITCH 0x01
// These bits are read from tmPitchAndFamily and are tested one by one with &. For example, 0x05 is
// TMPF_FIXED_PITCH | TMPF_TRUETYPE, which means variable pitch under the inverted meaning.
#define TMPF_VECTOR 0x02
#define TMPF_TRUETYPE 0x04

// Polygon fill modes.
#define ALTERNATE 1
// With ALTERNATE, a point is filled when a ray from it crosses an odd number of edges. WINDING
// fills any point with a nonzero winding count, so the centre of a self-crossing star is filled
// only under WINDING.
#define WINDING 2

// Device capabilities.
#define TECHNOLOGY 2
// These are GetDeviceCaps indices: sizes in millimetres, resolutions in pixels, and LOGPIXELS in
// dots per inch. A 10-point font is -MulDiv(10, GetDeviceCaps(hdc, LOGPIXELSY), 72), which is -13
// at 96 dpi.
#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define NUMCOLORS 24
#define RASTERCAPS 38
#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define SIZEPALETTE 104
#define COLORRES 108
// DT_RASDISPLAY is an answer of GetDeviceCaps(hdc, TECHNOLOGY), not a DrawTextA flag, though it
// has DT_CENTER's value 1.
#define DT_RASDISPLAY 1
// These are bits of the GetDeviceCaps(hdc, RASTERCAPS) answer, tested with &.
#define RC_BITBLT 0x0001
#define RC_DI_BITMAP 0x0080
#define RC_DIBTODEV 0x0200
#define RC_STRETCHBLT 0x0800
#define RC_STRETCHDIB 0x2000

// Bitmaps.
#define BI_RGB 0
// BI_RGB means uncompressed pixels. BI_BITFIELDS means colour masks follow the header in place of
// a palette.
#define BI_BITFIELDS 3
// DIB_RGB_COLORS is the usage argument of CreateDIBSection, GetDIBits and StretchDIBits, saying
// the colour table holds RGBQUADs.
#define DIB_RGB_COLORS 0

// System colours (GetSysColor), the classic indices.
#define COLOR_SCROLLBAR 0
#define COLOR_BACKGROUND 1
// Several indices have two names (COLOR_DESKTOP, COLOR_3DFACE, COLOR_3DHILIGHT ...), and each
// alias equals its original.
#define COLOR_DESKTOP COLOR_BACKGROUND
#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_ACTIVEBORDER 10
#define COLOR_INACTIVEBORDER 11
#define COLOR_APPWORKSPACE 12
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_3DFACE COLOR_BTNFACE
#define COLOR_BTNSHADOW 16
#define COLOR_3DSHADOW COLOR_BTNSHADOW
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_INACTIVECAPTIONTEXT 19
#define COLOR_BTNHIGHLIGHT 20
#define COLOR_BTNHILIGHT COLOR_BTNHIGHLIGHT
#define COLOR_3DHIGHLIGHT COLOR_BTNHIGHLIGHT
#define COLOR_3DHILIGHT COLOR_BTNHIGHLIGHT
#define COLOR_3DDKSHADOW 21
#define COLOR_3DLIGHT 22
#define COLOR_INFOTEXT 23
#define COLOR_INFOBK 24
#define COLOR_HOTLIGHT 26
#define COLOR_GRADIENTACTIVECAPTION 27
#define COLOR_GRADIENTINACTIVECAPTION 28
#define COLOR_MENUHILIGHT 29
#define COLOR_MENUBAR 30

// bmWidthBytes is the length of one row in bytes and can exceed bmWidth times the bytes per pixel,
// so rows are stepped by it.
typedef struct tagBITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;
} BITMAP, *PBITMAP, *LPBITMAP;

// In the DIB format each row is padded to a multiple of 4 bytes. At 24 bits, a row of 3 pixels
// takes 9 bytes and is stored in 12.
typedef struct tagBITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight; // positive: bottom-up rows, negative: top-down
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
} BITMAPINFOHEADER, *PBITMAPINFOHEADER, *LPBITMAPINFOHEADER;

// The bytes run blue, green, red, the reverse of a COLORREF, whose low byte is red. Copying a
// COLORREF into an RGBQUAD needs a swap.
typedef struct tagRGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
} RGBQUAD;

// bmiColors is declared with one entry. A longer palette or the BI_BITFIELDS masks need a block
// larger than sizeof(BITMAPINFO), with this header at its start.
typedef struct tagBITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
} BITMAPINFO, *PBITMAPINFO, *LPBITMAPINFO;

typedef struct tagLOGPEN {
  UINT lopnStyle;
  POINT lopnWidth;
  COLORREF lopnColor;
} LOGPEN, *PLOGPEN, *LPLOGPEN;

typedef struct tagLOGBRUSH {
  UINT lbStyle;
  COLORREF lbColor;
  // lbHatch is ULONG_PTR, wide enough for a handle or a pointer as well as an HS_ index.
  ULONG_PTR lbHatch;
} LOGBRUSH, *PLOGBRUSH, *LPLOGBRUSH;

typedef struct tagLOGFONTA {
  LONG lfHeight; // < 0: character height in pixels; > 0: cell height; 0: default
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  // The name is a C string, so at most 31 bytes of face name fit before the terminator.
  CHAR lfFaceName[LF_FACESIZE];
} LOGFONTA, *PLOGFONTA, *LPLOGFONTA;

// In these metrics tmHeight is tmAscent + tmDescent, the cell height. The character height asked
// for by a negative lfHeight is tmHeight - tmInternalLeading: lfHeight -13 with internal leading 3
// gives tmHeight 16.
typedef struct tagTEXTMETRICA {
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  // The first, last, default and break characters are single bytes of the 8-bit code page.
  BYTE tmFirstChar;
  BYTE tmLastChar;
  BYTE tmDefaultChar;
  BYTE tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
} TEXTMETRICA, *PTEXTMETRICA, *LPTEXTMETRICA;

// Device contexts and objects.
HDC WINAPI CreateCompatibleDC(HDC hdc);
// A DC made by CreateCompatibleDC is freed with DeleteDC. One from GetDC or GetWindowDC goes back
// through ReleaseDC.
BOOL WINAPI DeleteDC(HDC hdc);
// Under Win32 rules, the answer is the object previously selected. Reselecting it before DeleteDC
// or DeleteObject keeps an object from being deleted while still selected.
HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ h);
BOOL WINAPI DeleteObject(HGDIOBJ h);
HGDIOBJ WINAPI GetStockObject(int i);
HGDIOBJ WINAPI GetCurrentObject(HDC hdc, UINT type);
DWORD WINAPI GetObjectType(HGDIOBJ h);
// GetObjectA takes a HANDLE, so any GDI handle converts to it without a cast. c is the size of the
// buffer at pv.
int WINAPI GetObjectA(HANDLE h, int c, LPVOID pv);
// Drawing is done when a call returns, never batched: there is nothing to flush.
BOOL WINAPI GdiFlush();
int WINAPI SaveDC(HDC hdc);
BOOL WINAPI RestoreDC(HDC hdc, int nSavedDC);

HBRUSH WINAPI CreateSolidBrush(COLORREF color);
HBRUSH WINAPI CreateBrushIndirect(const LOGBRUSH* plbrush);
HBRUSH WINAPI CreateHatchBrush(int iHatch, COLORREF color);
HBRUSH WINAPI CreatePatternBrush(HBITMAP hbm);
// A packed DIB is one block: the header, then the colour table, then the pixels.
HBRUSH WINAPI CreateDIBPatternBrushPt(const void* lpPackedDIB, UINT iUsage);
BOOL WINAPI SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT lppt);
BOOL WINAPI GetBrushOrgEx(HDC hdc, LPPOINT lppt);
HBITMAP WINAPI CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount,
                            const void* lpBits);
// A zero width asks for a one-pixel pen in the Win32 convention.
HPEN WINAPI CreatePen(int iStyle, int cWidth, COLORREF color);

// Bitmaps.
HBITMAP WINAPI CreateCompatibleBitmap(HDC hdc, int cx, int cy);
// ppvBits receives the address of the pixel memory, which drawing into the bitmap changes
// directly.
HBITMAP WINAPI CreateDIBSection(HDC hdc, const BITMAPINFO* pbmi, UINT usage, void** ppvBits,
                                HANDLE hSection, DWORD offset);
// 24- and 32-bit DIBs only. For a bottom-up DIB, source y counts from the bottom row.
int WINAPI GetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT cLines, LPVOID lpvBits,
                     LPBITMAPINFO lpbmi, UINT usage);
// A positive biHeight in lpbmi means bottom-up rows, as in GetDIBits, so ySrc counts from the
// bottom row.
int WINAPI StretchDIBits(HDC hdc, int xDest, int yDest, int DestWidth, int DestHeight, int xSrc,
                         int ySrc, int SrcWidth, int SrcHeight, const void* lpBits,
                         const BITMAPINFO* lpbmi, UINT iUsage, DWORD rop);

int WINAPI GetDeviceCaps(HDC hdc, int index);

// Attributes.
BOOL WINAPI SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt);
BOOL WINAPI GetViewportOrgEx(HDC hdc, LPPOINT lppt);
BOOL WINAPI OffsetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt);
// Each Set call here returns the previous value, so saving it and setting it back restores the
// DC's state.
int WINAPI SetBkMode(HDC hdc, int mode);
int WINAPI GetBkMode(HDC hdc);
COLORREF WINAPI SetBkColor(HDC hdc, COLORREF color);
COLORREF WINAPI GetBkColor(HDC hdc);
COLORREF WINAPI SetTextColor(HDC hdc, COLORREF color);
COLORREF WINAPI GetTextColor(HDC hdc);
UINT WINAPI SetTextAlign(HDC hdc, UINT align);
UINT WINAPI GetTextAlign(HDC hdc);
int WINAPI SetStretchBltMode(HDC hdc, int mode);
int WINAPI GetStretchBltMode(HDC hdc);

// Regions and clipping.
HRGN WINAPI CreateRectRgn(int x1, int y1, int x2, int y2);
HRGN WINAPI CreateRectRgnIndirect(const RECT* lprect);
BOOL WINAPI SetRectRgn(HRGN hrgn, int left, int top, int right, int bottom);
// The destination must be an existing region. The answer is one of ERROR, NULLREGION, SIMPLEREGION
// or COMPLEXREGION.
int WINAPI CombineRgn(HRGN hrgnDst, HRGN hrgnSrc1, HRGN hrgnSrc2, int iMode);
int WINAPI OffsetRgn(HRGN hrgn, int x, int y);
int WINAPI GetRgnBox(HRGN hrgn, LPRECT lprc);
BOOL WINAPI PtInRegion(HRGN hrgn, int x, int y);
BOOL WINAPI RectInRegion(HRGN hrgn, const RECT* lprect);
BOOL WINAPI EqualRgn(HRGN hrgn1, HRGN hrgn2);
int WINAPI SelectClipRgn(HDC hdc, HRGN hrgn);
int WINAPI IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
int WINAPI ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom);
int WINAPI GetClipBox(HDC hdc, LPRECT lprect);
BOOL WINAPI PtVisible(HDC hdc, int x, int y);

// Drawing.
int WINAPI FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr);
int WINAPI FrameRect(HDC hDC, const RECT* lprc, HBRUSH hbr);
BOOL WINAPI FillRgn(HDC hdc, HRGN hrgn, HBRUSH hbr);
BOOL WINAPI InvertRect(HDC hDC, const RECT* lprc);
BOOL WINAPI DrawFocusRect(HDC hDC, const RECT* lprc);
// The outline is drawn with the selected pen and the inside filled with the selected brush.
BOOL WINAPI Rectangle(HDC hdc, int left, int top, int right, int bottom);
// PatBlt has no source DC, so its rop fits only if its truth table ignores the source: PATCOPY,
// PATINVERT, DSTINVERT, BLACKNESS or WHITENESS.
BOOL WINAPI PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop);
BOOL WINAPI BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop);
BOOL WINAPI StretchBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc,
                       int xSrc, int ySrc, int wSrc, int hSrc, DWORD rop);
BOOL WINAPI Ellipse(HDC hdc, int left, int top, int right, int bottom);
BOOL WINAPI Polyline(HDC hdc, const POINT* apt, int cpt);
BOOL WINAPI Polygon(HDC hdc, const POINT* apt, int cpt);
int WINAPI SetPolyFillMode(HDC hdc, int mode);
int WINAPI GetPolyFillMode(HDC hdc);
// Under the Win32 convention, LineTo draws from the current position up to but not including its
// end point, which becomes the new current position.
BOOL WINAPI MoveToEx(HDC hdc, int x, int y, LPPOINT lppt);
BOOL WINAPI LineTo(HDC hdc, int x, int y);
// SetPixel returns the colour actually set, or CLR_INVALID on failure.
COLORREF WINAPI SetPixel(HDC hdc, int x, int y, COLORREF color);
COLORREF WINAPI GetPixel(HDC hdc, int x, int y);

// System colours.
DWORD WINAPI GetSysColor(int nIndex);
HBRUSH WINAPI GetSysColorBrush(int nIndex);

// Fonts and text. Strings are Windows-1251 bytes.
HFONT WINAPI CreateFontIndirectA(const LOGFONTA* lplf);
HFONT WINAPI CreateFontA(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight,
                         DWORD bItalic, DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet,
                         DWORD iOutPrecision, DWORD iClipPrecision, DWORD iQuality,
                         DWORD iPitchAndFamily, LPCSTR pszFaceName);
BOOL WINAPI GetTextMetricsA(HDC hdc, LPTEXTMETRICA lptm);
int WINAPI GetTextFaceA(HDC hdc, int c, LPSTR lpName);
// c counts bytes of Windows-1251 text, not characters of another encoding.
BOOL WINAPI GetTextExtentPoint32A(HDC hdc, LPCSTR lpString, int c, LPSIZE psizl);
BOOL WINAPI TextOutA(HDC hdc, int x, int y, LPCSTR lpString, int c);
BOOL WINAPI ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* lprect, LPCSTR lpString,
                        UINT c, const INT* lpDx);
// Under Win32 rules, the answer packs the drawn width in its low word and height in its high word;
// read it with LOWORD and HIWORD.
LONG WINAPI TabbedTextOutA(HDC hdc, int x, int y, LPCSTR lpString, int chCount, int nTabPositions,
                           const INT* lpnTabStopPositions, int nTabOrigin);
// Like TabbedTextOutA's answer, the width is in the low word and the height in the high word.
DWORD WINAPI GetTabbedTextExtentA(HDC hdc, LPCSTR lpString, int chCount, int nTabPositions,
                                  const INT* lpnTabStopPositions);
// In the Win32 convention, a cchText of -1 means the text is null-terminated. The answer is the
// height of the text drawn.
int WINAPI DrawTextA(HDC hdc, LPCSTR lpchText, int cchText, LPRECT lprc, UINT format);
// The same in UTF-16: counts are in code units. A character the font lacks is drawn from a
// font that has it; on a monospace font a wide character takes two cells and a combining
// mark none. The A calls read their bytes as Windows-1251 and draw through these.
BOOL WINAPI GetTextExtentPoint32W(HDC hdc, LPCWSTR lpString, int c, LPSIZE psizl);
BOOL WINAPI TextOutW(HDC hdc, int x, int y, LPCWSTR lpString, int c);
BOOL WINAPI ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* lprect, LPCWSTR lpString,
                        UINT c, const INT* lpDx);
LONG WINAPI TabbedTextOutW(HDC hdc, int x, int y, LPCWSTR lpString, int chCount, int nTabPositions,
                           const INT* lpnTabStopPositions, int nTabOrigin);
DWORD WINAPI GetTabbedTextExtentW(HDC hdc, LPCWSTR lpString, int chCount, int nTabPositions,
                                  const INT* lpnTabStopPositions);
int WINAPI DrawTextW(HDC hdc, LPCWSTR lpchText, int cchText, LPRECT lprc, UINT format);
