/*
 * Converts between TColor values and their cl names, to hold colours as text. ColorToString gives
 * a name when the table has one and a dollar-prefixed hex form otherwise. IdentToColor reads a
 * name back without regard to case. Both scan the same table from its start, so the first entry
 * for a value or name wins.
 */
#include <strings.h>

#include "vcl/graphics.h"
#include "vcl/sysutils.h"

namespace {

struct ColorName {
  TColor color;
  const char* name;
};

const ColorName kColorNames[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"},
    {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},
    {clMedGray, "clMedGray"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
};

} // namespace

std::string ColorToString(TColor Color) {
  for (const ColorName& entry : kColorNames)
    if (entry.color == Color) return entry.name;
  // Eight upper-case hex digits of the value's bits, such as $00123456 for 0x00123456.
  return Format("$%.8X", static_cast<unsigned>(Color));
}

// Color changes only on a match, so on false the caller's value is left as it was.
bool IdentToColor(const std::string& Ident, TColor& Color) {
  for (const ColorName& entry : kColorNames) {
    // "CLRED" and "clred" both give clRed, but the hex form that ColorToString writes is not read
    // back here.
    if (strcasecmp(entry.name, Ident.c_str()) == 0) {
      Color = entry.color;
      return true;
    }
  }
  return false;
}
