// MultiByteToWideChar and WideCharToMultiByte over the Windows-1251 table and UTF-8.
#include <winbase.h>
#include <winnls.h>

#include <cstring>
#include <string>
#include <string_view>

#include "win32/core/cp1251.h"

namespace {

enum class Page { kAnsi, kUtf8, kUnknown };

Page Known(UINT code_page) {
  if (code_page == CP_ACP || code_page == 1251) return Page::kAnsi;
  if (code_page == CP_UTF8) return Page::kUtf8;
  return Page::kUnknown;
}

int Fail(DWORD error) {
  SetLastError(error);
  return 0;
}

// A length of -1 means up to and with the terminating NUL.
template <class Char> std::basic_string_view<Char> Source(const Char* text, int length) {
  if (length >= 0) return {text, static_cast<size_t>(length)};
  return {text, std::char_traits<Char>::length(text) + 1};
}

// Hands the converted text over as the functions do: its length when the room is 0, or the
// text itself when it fits.
template <class Char> int Deliver(const std::basic_string<Char>& text, Char* out, int room) {
  if (room == 0) return static_cast<int>(text.size());
  if (text.size() > static_cast<size_t>(room)) return Fail(ERROR_INSUFFICIENT_BUFFER);
  std::memcpy(out, text.data(), text.size() * sizeof(Char));
  return static_cast<int>(text.size());
}

void AppendUtf16(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out += static_cast<char16_t>(cp);
    return;
  }
  cp -= 0x10000;
  out += static_cast<char16_t>(0xD800 + (cp >> 10));
  out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
}

// An unpaired surrogate reads as U+FFFD.
char32_t NextUtf16(std::u16string_view text, size_t& i) {
  const char16_t unit = text[i++];
  if (unit < 0xD800 || unit > 0xDFFF) return unit;
  if (unit <= 0xDBFF && i < text.size() && text[i] >= 0xDC00 && text[i] <= 0xDFFF)
    return 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (text[i++] - 0xDC00);
  return 0xFFFD;
}

} // namespace

int WINAPI MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte,
                               LPWSTR lpWideCharStr, int cchWideChar) {
  const Page page = Known(CodePage);
  if (!lpMultiByteStr || cbMultiByte == 0 || cchWideChar < 0 || (cchWideChar && !lpWideCharStr) ||
      page == Page::kUnknown)
    return Fail(ERROR_INVALID_PARAMETER);
  if (dwFlags & ~DWORD(MB_ERR_INVALID_CHARS)) return Fail(ERROR_INVALID_FLAGS);
  const std::string_view source = Source(lpMultiByteStr, cbMultiByte);
  std::u16string text;
  bool malformed = false;
  for (size_t i = 0; i < source.size();) {
    if (page == Page::kAnsi) {
      AppendUtf16(text, win32::Cp1251ToUnicode(static_cast<unsigned char>(source[i++])));
    } else {
      AppendUtf16(text, win32::NextUtf8(source, i, &malformed));
    }
  }
  if (malformed && (dwFlags & MB_ERR_INVALID_CHARS)) return Fail(ERROR_NO_UNICODE_TRANSLATION);
  return Deliver(text, lpWideCharStr, cchWideChar);
}

int WINAPI WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr, int cchWideChar,
                               LPSTR lpMultiByteStr, int cbMultiByte, LPCSTR lpDefaultChar,
                               LPBOOL lpUsedDefaultChar) {
  const Page page = Known(CodePage);
  if (!lpWideCharStr || cchWideChar == 0 || cbMultiByte < 0 || (cbMultiByte && !lpMultiByteStr) ||
      page == Page::kUnknown)
    return Fail(ERROR_INVALID_PARAMETER);
  // UTF-8 can say every character, so it takes no default character.
  if (page == Page::kUtf8 && (lpDefaultChar || lpUsedDefaultChar))
    return Fail(ERROR_INVALID_PARAMETER);
  if (dwFlags & ~DWORD(page == Page::kAnsi ? WC_NO_BEST_FIT_CHARS : 0))
    return Fail(ERROR_INVALID_FLAGS);
  const std::u16string_view source = Source(lpWideCharStr, cchWideChar);
  std::string text;
  bool used_default = false;
  for (size_t i = 0; i < source.size();) {
    const char32_t cp = NextUtf16(source, i);
    if (page == Page::kUtf8) {
      win32::AppendUtf8(text, cp);
      continue;
    }
    const unsigned char byte = win32::UnicodeToCp1251(cp);
    if (byte == '?' && cp != U'?') { // the code page has no such character
      text += lpDefaultChar ? *lpDefaultChar : '?';
      used_default = true;
    } else {
      text += static_cast<char>(byte);
    }
  }
  if (lpUsedDefaultChar) *lpUsedDefaultChar = used_default ? TRUE : FALSE;
  return Deliver(text, lpMultiByteStr, cbMultiByte);
}
