// Code pages: text converted between 8-bit code pages and UTF-16. The code pages known are
// the ANSI code page of this system (1251, also named CP_ACP), its OEM code page (866, also
// named CP_OEMCP), UTF-8 and the common single-byte pages (437, 850, 1250, 1252..1254,
// 1257, 20866 KOI8-R, 21866 KOI8-U, 28591 Latin-1, 28592, 28595, 28605).
#pragma once

#include <windef.h>

typedef BOOL* LPBOOL;

#define CP_ACP 0
#define CP_OEMCP 1
#define CP_UTF8 65001

#define MB_PRECOMPOSED 0x00000001
#define MB_USEGLYPHCHARS 0x00000004
#define MB_ERR_INVALID_CHARS 0x00000008
#define WC_NO_BEST_FIT_CHARS 0x00000400

#define ERROR_INVALID_FLAGS 1004
#define ERROR_NO_UNICODE_TRANSLATION 1113

int WINAPI MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte,
                               LPWSTR lpWideCharStr, int cchWideChar);
int WINAPI WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr, int cchWideChar,
                               LPSTR lpMultiByteStr, int cbMultiByte, LPCSTR lpDefaultChar,
                               LPBOOL lpUsedDefaultChar);
