// MultiByteToWideChar and WideCharToMultiByte: the Windows-1251 table, UTF-8, and the other
// single-byte pages as iconv reads them.
#include <winbase.h>
#include <winnls.h>

#include <cstring>
#include <string>
#include <string_view>

#include "win32/core/cp1251.h"
#include "win32/core/utf16.h"
#include "win32/kernel/single_byte_pages.h"

namespace {

enum class Kind { kAnsi, kUtf8, kSingleByte, kUnknown };

struct Page {
  Kind kind = Kind::kUnknown;
  const win32::SingleBytePage* table = nullptr;
};

Page Find(UINT code_page) {
  if (code_page == CP_ACP || code_page == 1251) return {Kind::kAnsi};
  if (code_page == CP_UTF8) return {Kind::kUtf8};
  if (const win32::SingleBytePage* t = win32::SingleBytePageFor(code_page))
    return {Kind::kSingleByte, t};
  return {};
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

DWORD AllowedToWide(Kind kind) {
  if (kind == Kind::kUtf8) return MB_ERR_INVALID_CHARS;
  return MB_PRECOMPOSED | MB_ERR_INVALID_CHARS | (kind == Kind::kSingleByte ? MB_USEGLYPHCHARS : 0);
}

// One byte of a single-byte page; `undefined` is set for a byte the page says nothing of.
char16_t FromSingleByte(const win32::SingleBytePage& page, unsigned char byte, bool glyphs,
                        bool& undefined) {
  if (glyphs && page.oem && (byte < 0x20 || byte == 0x7F)) return win32::OemGlyph(byte);
  undefined |= !page.defined[byte];
  return page.to_unicode[byte];
}

// The byte of a character in a page, or -1 when the page cannot say it.
int ToByte(const Page& page, char32_t cp) {
  if (page.kind == Kind::kAnsi) {
    const unsigned char byte = win32::UnicodeToCp1251(cp);
    return byte == '?' && cp != U'?' ? -1 : byte;
  }
  if (cp > 0xFFFF) return -1;
  auto found = page.table->to_byte.find(char16_t(cp));
  return found == page.table->to_byte.end() ? -1 : found->second;
}

} // namespace

int WINAPI MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte,
                               LPWSTR lpWideCharStr, int cchWideChar) {
  const Page page = Find(CodePage);
  if (!lpMultiByteStr || cbMultiByte == 0 || cchWideChar < 0 || (cchWideChar && !lpWideCharStr) ||
      page.kind == Kind::kUnknown)
    return Fail(ERROR_INVALID_PARAMETER);
  if (dwFlags & ~AllowedToWide(page.kind)) return Fail(ERROR_INVALID_FLAGS);
  const std::string_view source = Source(lpMultiByteStr, cbMultiByte);
  const bool glyphs = dwFlags & MB_USEGLYPHCHARS;
  std::u16string text;
  bool malformed = false;
  for (size_t i = 0; i < source.size();) {
    const auto byte = static_cast<unsigned char>(source[i]);
    switch (page.kind) {
    case Kind::kAnsi:
      win32::AppendUtf16(text, win32::Cp1251ToUnicode(byte));
      ++i;
      break;
    case Kind::kSingleByte:
      text += FromSingleByte(*page.table, byte, glyphs, malformed);
      ++i;
      break;
    default:
      win32::AppendUtf16(text, win32::NextUtf8(source, i, &malformed));
    }
  }
  // A single-byte page's undefined bytes are its control characters, never an error.
  if (page.kind != Kind::kUtf8) malformed = false;
  if (malformed && (dwFlags & MB_ERR_INVALID_CHARS)) return Fail(ERROR_NO_UNICODE_TRANSLATION);
  return Deliver(text, lpWideCharStr, cchWideChar);
}

int WINAPI WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr, int cchWideChar,
                               LPSTR lpMultiByteStr, int cbMultiByte, LPCSTR lpDefaultChar,
                               LPBOOL lpUsedDefaultChar) {
  const Page page = Find(CodePage);
  if (!lpWideCharStr || cchWideChar == 0 || cbMultiByte < 0 || (cbMultiByte && !lpMultiByteStr) ||
      page.kind == Kind::kUnknown)
    return Fail(ERROR_INVALID_PARAMETER);
  // UTF-8 can say every character, so it takes no default character.
  if (page.kind == Kind::kUtf8 && (lpDefaultChar || lpUsedDefaultChar))
    return Fail(ERROR_INVALID_PARAMETER);
  if (dwFlags & ~DWORD(page.kind == Kind::kUtf8 ? 0 : WC_NO_BEST_FIT_CHARS))
    return Fail(ERROR_INVALID_FLAGS);
  const std::u16string_view source = Source(lpWideCharStr, cchWideChar);
  std::string text;
  bool used_default = false;
  for (size_t i = 0; i < source.size();) {
    const char32_t cp = win32::NextUtf16(source, i);
    if (page.kind == Kind::kUtf8) {
      win32::AppendUtf8(text, cp);
      continue;
    }
    const int byte = ToByte(page, cp);
    if (byte < 0) { // the code page has no such character
      text += lpDefaultChar ? *lpDefaultChar : '?';
      used_default = true;
    } else {
      text += static_cast<char>(byte);
    }
  }
  if (lpUsedDefaultChar) *lpUsedDefaultChar = used_default ? TRUE : FALSE;
  return Deliver(text, lpMultiByteStr, cbMultiByte);
}
