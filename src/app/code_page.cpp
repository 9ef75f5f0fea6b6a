/*
 * Converts text between the system ANSI code page (CP_ACP) and UTF-8 by way of UTF-16; each public
 * function is one Convert call with the two code pages swapped.
 */
#include "app/code_page.h"

#include <windows.h>

namespace {

std::string Convert(UINT from, UINT to, const std::string& text) {
  if (text.empty()) return text;
  // The first call of each pair only measures the length needed; that length sizes the buffer the
  // second call fills.
  const int n = MultiByteToWideChar(from, 0, text.data(), int(text.size()), nullptr, 0);
  std::basic_string<WCHAR> wide(size_t(n), WCHAR(0));
  MultiByteToWideChar(from, 0, text.data(), int(text.size()), wide.data(), n);
  const int m = WideCharToMultiByte(to, 0, wide.data(), n, nullptr, 0, nullptr, nullptr);
  std::string out(size_t(m), '\0');
  WideCharToMultiByte(to, 0, wide.data(), n, out.data(), m, nullptr, nullptr);
  return out;
}

} // namespace

std::string AnsiToUtf8(const std::string& text) {
  return Convert(CP_ACP, CP_UTF8, text);
}

std::string Utf8ToAnsi(const std::string& text) {
  return Convert(CP_UTF8, CP_ACP, text);
}
