// The case of code page 1251 text, for code that works on it in place.
#include <windows.h>

#include "win32/kernel/ansi_case.h"

namespace {

template <typename Convert> DWORD ConvertBuffer(LPSTR text, DWORD length, Convert convert) {
  if (!text) return 0;
  for (DWORD i = 0; i < length; ++i)
    text[i] = static_cast<char>(convert(static_cast<unsigned char>(text[i])));
  return length;
}

// A pointer whose high word is zero carries one character in its low byte.
template <typename Convert> LPSTR ConvertString(LPSTR text, Convert convert) {
  auto value = reinterpret_cast<ULONG_PTR>(text);
  if ((value >> 16) == 0)
    return reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(convert(static_cast<BYTE>(value))));
  for (char* p = text; *p; ++p)
    *p = static_cast<char>(convert(static_cast<unsigned char>(*p)));
  return text;
}

} // namespace

DWORD WINAPI CharUpperBuffA(LPSTR text, DWORD length) {
  return ConvertBuffer(text, length, win32::UpperAnsiCase);
}

DWORD WINAPI CharLowerBuffA(LPSTR text, DWORD length) {
  return ConvertBuffer(text, length, win32::FoldAnsiCase);
}

LPSTR WINAPI CharUpperA(LPSTR text) {
  return ConvertString(text, win32::UpperAnsiCase);
}

LPSTR WINAPI CharLowerA(LPSTR text) {
  return ConvertString(text, win32::FoldAnsiCase);
}
