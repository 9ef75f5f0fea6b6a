// Basic Win32 types and macros, written for this platform layer.
// Handles are opaque pointers; LONG and friends keep their 32-bit widths.
#pragma once

#include <cstddef>
#include <cstdint>

#define WINAPI
#define CALLBACK
#define APIENTRY
// The calling-convention macros above are empty, so WINAPI, CALLBACK and APIENTRY change nothing,
// and CONST is plain const.
#define CONST const

#ifndef FALSE
#define FALSE 0
#endif
#ifndef TRUE
#define TRUE 1
#endif

// BOOL is a plain int, so TRUE is only the value 1 that these headers define, and FALSE is 0.
typedef int BOOL;
typedef unsigned char BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef int INT;
typedef unsigned int UINT;
typedef int16_t SHORT;
typedef uint16_t USHORT;
typedef char CHAR;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef DWORD* LPDWORD;
typedef BYTE* LPBYTE;
typedef const BYTE* LPCBYTE;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef char16_t WCHAR; // a UTF-16 code unit
typedef WCHAR* LPWSTR;
typedef const WCHAR* LPCWSTR;
typedef intptr_t INT_PTR;
typedef uintptr_t UINT_PTR;
typedef intptr_t LONG_PTR;
typedef uintptr_t ULONG_PTR;
typedef ULONG_PTR DWORD_PTR;
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;
typedef DWORD COLORREF;
typedef LONG HRESULT;
typedef void* HANDLE;

// Each handle gets its own incomplete struct, so an HWND passed where an HDC is wanted does not
// compile. The macro is undefined right after these uses.
#define ANKETA_DECLARE_HANDLE(name)                                                                \
  struct name##__;                                                                                 \
  typedef struct name##__* name
ANKETA_DECLARE_HANDLE(HWND);
ANKETA_DECLARE_HANDLE(HDC);
ANKETA_DECLARE_HANDLE(HINSTANCE);
ANKETA_DECLARE_HANDLE(HMENU);
ANKETA_DECLARE_HANDLE(HICON);
ANKETA_DECLARE_HANDLE(HKEY);
#undef ANKETA_DECLARE_HANDLE

// GDI objects share one handle space so SelectObject and DeleteObject take any of them.
struct HGDIOBJ__ {};
// The GDI handle structs derive from HGDIOBJ__, so an HBRUSH or HPEN converts to HGDIOBJ
// implicitly. An HGDIOBJ from GetStockObject or SelectObject needs an explicit cast back to the
// specific type.
typedef HGDIOBJ__* HGDIOBJ;
struct HBRUSH__ : HGDIOBJ__ {};
struct HPEN__ : HGDIOBJ__ {};
struct HFONT__ : HGDIOBJ__ {};
struct HBITMAP__ : HGDIOBJ__ {};
struct HRGN__ : HGDIOBJ__ {};
typedef HBRUSH__* HBRUSH;
typedef HPEN__* HPEN;
typedef HFONT__* HFONT;
typedef HBITMAP__* HBITMAP;
typedef HRGN__* HRGN;
// HCURSOR is the same type as HICON, and HMODULE the same as HINSTANCE, so overloads cannot tell
// them apart.
typedef HICON HCURSOR;
typedef HINSTANCE HMODULE;

typedef struct tagRECT {
  LONG left, top, right, bottom;
} RECT, *PRECT, *LPRECT;
typedef const RECT* LPCRECT;

typedef struct tagPOINT {
  LONG x, y;
} POINT, *PPOINT, *LPPOINT;

typedef struct tagSIZE {
  LONG cx, cy;
} SIZE, *PSIZE, *LPSIZE;

#define MAKEWORD(lo, hi) ((WORD)(((BYTE)((lo)&0xff)) | ((WORD)((BYTE)((hi)&0xff))) << 8))
// Each half is masked to 16 bits first: MAKELONG(0x1234, 0xABCD) builds 0xABCD1234, which is
// negative as a LONG.
#define MAKELONG(lo, hi) ((LONG)(((WORD)((lo)&0xffff)) | ((DWORD)((WORD)((hi)&0xffff))) << 16))
// Both word macros go through DWORD_PTR, so bits above 31 of a 64-bit LPARAM are dropped. LOWORD
// of a packed -5 is 0xFFFB, so a signed coordinate needs a cast to SHORT.
#define LOWORD(l) ((WORD)(((DWORD_PTR)(l)) & 0xffff))
#define HIWORD(l) ((WORD)((((DWORD_PTR)(l)) >> 16) & 0xffff))
#define LOBYTE(w) ((BYTE)(((DWORD_PTR)(w)) & 0xff))
#define HIBYTE(w) ((BYTE)((((DWORD_PTR)(w)) >> 8) & 0xff))
#define MAKEWPARAM(lo, hi) ((WPARAM)(DWORD)MAKELONG(lo, hi))
// The cast through DWORD zero-extends: MAKELPARAM(0, 0x8000) is 0x80000000 even where LPARAM has
// 64 bits, not a negative value.
#define MAKELPARAM(lo, hi) ((LPARAM)(DWORD)MAKELONG(lo, hi))
#define MAKELRESULT(lo, hi) ((LRESULT)(DWORD)MAKELONG(lo, hi))

// Red is the low byte: RGB(0x12, 0x34, 0x56) is 0x00563412, and GetRValue, GetGValue and GetBValue
// take back 0x12, 0x34 and 0x56.
#define RGB(r, g, b)                                                                               \
  ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(rgb) (LOBYTE(rgb))
#define GetGValue(rgb) (LOBYTE(((WORD)(rgb)) >> 8))
#define GetBValue(rgb) (LOBYTE((rgb) >> 16))

#define MAX_PATH 260
