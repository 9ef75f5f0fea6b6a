/*
 * Measures and draws the text of a stored line in the viewer's code page. When the code page is
 * kAnsiViewCodePage the bytes go straight to the GDI A calls; any other code page is first turned
 * into wide characters by AnsiWide and sent to the W calls. The tabbed calls pass no tab
 * positions, so GDI uses its default stops of eight average character widths.
 */
#include "viewer/ansiview_text_out.h"

#include <string>

#include "viewer/ansiview_chars.h"

namespace {

int Length(std::string_view Text) {
  return static_cast<int>(Text.size());
}

int Length(const std::basic_string<WCHAR>& Text) {
  return static_cast<int>(Text.size());
}

} // namespace

int AnsiTabbedWidth(HDC DC, std::string_view Text, UINT CodePage) {
  if (CodePage == kAnsiViewCodePage)
    return LOWORD(GetTabbedTextExtentA(DC, Text.data(), Length(Text), 0, nullptr));
  const std::basic_string<WCHAR> wide = AnsiWide(Text, CodePage);
  return LOWORD(GetTabbedTextExtentW(DC, wide.data(), Length(wide), 0, nullptr));
}

int AnsiPlainWidth(HDC DC, std::string_view Text, UINT CodePage) {
  SIZE size{};
  if (CodePage == kAnsiViewCodePage) {
    GetTextExtentPoint32A(DC, Text.data(), Length(Text), &size);
  } else {
    const std::basic_string<WCHAR> wide = AnsiWide(Text, CodePage);
    GetTextExtentPoint32W(DC, wide.data(), Length(wide), &size);
  }
  return size.cx;
}

void AnsiTabbedOut(HDC DC, int X, int Y, std::string_view Text, UINT CodePage) {
  if (CodePage == kAnsiViewCodePage) {
    TabbedTextOutA(DC, X, Y, Text.data(), Length(Text), 0, nullptr, 0);
    return;
  }
  const std::basic_string<WCHAR> wide = AnsiWide(Text, CodePage);
  TabbedTextOutW(DC, X, Y, wide.data(), Length(wide), 0, nullptr, 0);
}
