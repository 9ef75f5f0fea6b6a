// Text output and measurement. The A calls take Windows-1251 bytes, the W calls UTF-16;
// both come down to one path on code points. A count of -1 is not accepted here (the
// classic calls take explicit counts), except by DrawText.
#include <algorithm>
#include <cstring>
#include <vector>

#include "win32/core/cp1251.h"
#include "win32/core/utf16.h"
#include "win32/gdi/metrics_seam.h"
#include "win32/gdi/text_render.h"

using namespace win32;

namespace {

// Optional hook that GetTextMetricsA applies to each copied result. It is null until
// SetTextMetricsSeam sets it.
TextMetricsSeam metrics_seam = nullptr;

// Moves the reference point (x, y) to the run's top-left as the text alignment says.
POINT AlignedTopLeft(const DeviceContext& dc, const TEXTMETRICA& tm, int x, int y, int width) {
  const UINT a = dc.state.text_align;
  x = ClampCoord(x);
  y = ClampCoord(y);
  // TA_CENTER contains the TA_RIGHT bit, so the full mask must be tested first. For example, a run
  // of width 30 centred at x = 100 starts at 85.
  if ((a & TA_CENTER) == TA_CENTER)
    x -= width / 2;
  else if (a & TA_RIGHT)
    x -= width;
  // TA_BASELINE likewise contains the TA_BOTTOM bit. A baseline reference moves up by the ascent,
  // and a bottom reference moves up by the full height.
  if ((a & TA_BASELINE) == TA_BASELINE)
    y -= tm.tmAscent;
  else if (a & TA_BOTTOM)
    y -= tm.tmHeight;
  return POINT{x, y};
}

// Draws a laid-out run at the reference point, honouring alignment and TA_UPDATECP.
void DrawAtReference(DeviceContext& dc, FontInstance& font, int x, int y, std::u32string_view text,
                     const TextLayout& layout, RunOptions options) {
  // With TA_UPDATECP set, the x and y arguments are ignored and the current position is used
  // instead.
  const bool update_cp = dc.state.text_align & TA_UPDATECP;
  if (update_cp) {
    x = dc.state.position.x;
    y = dc.state.position.y;
  }
  const POINT tl = AlignedTopLeft(dc, font.Metrics(), x, y, layout.width);
  PaintRun(dc, font, tl.x, tl.y, text, layout, options);
  // The position then advances by the run width. TA_CENTER also carries the TA_RIGHT bit, so
  // centred and right-aligned text both leave the position where it was. The sum is taken as long
  // long and then clamped.
  if (update_cp && !(dc.state.text_align & TA_RIGHT))
    dc.state.position.x = ClampCoord((long long)x + layout.width);
}

TabStops MakeTabs(FontInstance& font, int n, const INT* positions, int origin) {
  TabStops t;
  // Without a positions array the count is zero. The interval is eight average character widths,
  // for example 56 when tmAveCharWidth is 7.
  t.count = positions ? n : 0;
  t.positions = positions;
  t.interval = 8 * font.Metrics().tmAveCharWidth;
  t.origin = origin;
  t.space_width = font.Advance(' ');
  return t;
}

} // namespace

BOOL WINAPI GetTextMetricsA(HDC hdc, LPTEXTMETRICA lptm) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc || !lptm) return FALSE;
  *lptm = DcFont(*dc).Metrics();
  // The seam changes only the caller's copy; drawing in this file reads font.Metrics() directly.
  if (metrics_seam) metrics_seam(*lptm);
  return TRUE;
}

TextMetricsSeam win32::SetTextMetricsSeam(TextMetricsSeam Seam) {
  // The previous hook is returned so that the caller can put it back.
  TextMetricsSeam old = metrics_seam;
  metrics_seam = Seam;
  return old;
}

int WINAPI GetTextFaceA(HDC hdc, int c, LPSTR lpName) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return 0;
  const std::string& name = DcFont(*dc).FaceName();
  // With no buffer, the size needed including the terminator is returned.
  if (!lpName) return int(name.size()) + 1;
  if (c <= 0) return 0;
  // At most c - 1 characters are copied, and the count returned leaves out the terminator. A
  // 5-character name with c = 3 copies 2 characters and returns 2.
  const size_t n = std::min(name.size(), size_t(c - 1));
  std::memcpy(lpName, name.data(), n);
  lpName[n] = '\0';
  return int(n);
}

namespace {

// The text of an A call, as code points.
std::u32string FromAnsi(LPCSTR text, int count) {
  // BadText lets a null text through only with a zero count, so the empty literal gives an empty
  // view.
  return Cp1251ToU32(std::string_view(text ? text : "", size_t(count)));
}

std::u32string FromWide(LPCWSTR text, int count) {
  return Utf16ToU32(std::u16string_view(text ? text : u"", size_t(count)));
}

// ExtTextOutW's widths are per code unit: a surrogate pair's two add up to its character's.
std::vector<INT> WidthsPerCharacter(LPCWSTR text, UINT count, const INT* dx) {
  std::vector<INT> out;
  const std::u16string_view units(text, count);
  for (size_t i = 0; i < units.size();) {
    const size_t start = i;
    // NextUtf16 moves i past one whole character, and the widths of its code units are summed. A
    // surrogate pair with widths 5 and 6 gives 11.
    NextUtf16(units, i);
    INT w = 0;
    for (size_t k = start; k < i; ++k)
      w += dx[k];
    out.push_back(w);
  }
  return out;
}

BOOL TextExtent(HDC hdc, std::u32string_view text, LPSIZE psizl) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return FALSE;
  FontInstance& font = DcFont(*dc);
  // Callers have already checked that psizl is non-null.
  psizl->cx = LayOut(font, text).width;
  psizl->cy = font.Metrics().tmHeight;
  return TRUE;
}

BOOL PlainTextOut(HDC hdc, int x, int y, std::u32string_view text) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return FALSE;
  FontInstance& font = DcFont(*dc);
  RunOptions opt;
  opt.fill_cells = dc->state.bk_mode == OPAQUE;
  DrawAtReference(*dc, font, x, y, text, LayOut(font, text), opt);
  return TRUE;
}

BOOL ExtendedTextOut(HDC hdc, int x, int y, UINT options, const RECT* lprect,
                     std::u32string_view text, const INT* dx) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return FALSE;
  // ETO_OPAQUE with a null rectangle fills nothing. The cell filling below is also off in that
  // case, so the text gets no background at all.
  if ((options & ETO_OPAQUE) && lprect)
    FillBackground(*dc, OrderedRect(lprect->left, lprect->top, lprect->right, lprect->bottom),
                   nullptr);
  FontInstance& font = DcFont(*dc);
  RunOptions opt;
  // With ETO_OPAQUE the rectangle is the background; otherwise the mode decides.
  opt.fill_cells = !(options & ETO_OPAQUE) && dc->state.bk_mode == OPAQUE;
  // Clipping needs both ETO_CLIPPED and a rectangle; either one alone does not clip.
  opt.clip = (options & ETO_CLIPPED) && lprect ? lprect : nullptr;
  DrawAtReference(*dc, font, x, y, text, LayOut(font, text, dx), opt);
  return TRUE;
}

LONG TabbedOut(HDC hdc, int x, int y, std::u32string_view text, int nTabPositions,
               const INT* lpnTabStopPositions, int nTabOrigin) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return 0;
  FontInstance& font = DcFont(*dc);
  // The tab origin and the start x are clamped the same way as the reference point before layout.
  const TabStops tabs = MakeTabs(font, nTabPositions, lpnTabStopPositions, ClampCoord(nTabOrigin));
  const TextLayout layout = LayOutTabbed(font, text, ClampCoord(x), tabs);
  RunOptions opt;
  opt.fill_cells = dc->state.bk_mode == OPAQUE; // the gaps that tabs leave are filled too
  DrawAtReference(*dc, font, x, y, text, layout, opt);
  // The width goes in the low word and the height in the high word.
  return MAKELONG(layout.width, font.Metrics().tmHeight);
}

DWORD TabbedExtent(HDC hdc, std::u32string_view text, int nTabPositions,
                   const INT* lpnTabStopPositions) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return 0;
  FontInstance& font = DcFont(*dc);
  const TabStops tabs = MakeTabs(font, nTabPositions, lpnTabStopPositions, 0);
  // Measuring uses 0 for both the tab origin and the start, so no reference point is involved.
  const TextLayout layout = LayOutTabbed(font, text, 0, tabs);
  return DWORD(MAKELONG(layout.width, font.Metrics().tmHeight));
}

// A count that is negative, or a missing string with a positive count, is refused.
template <class Char> bool BadText(const Char* text, long long count) {
  // A count of zero with null text is accepted and gives empty text. Taking long long means a UINT
  // count from the ExtTextOut calls converts without wrapping, so count < 0 is never true for
  // those calls.
  return count < 0 || (count > 0 && !text);
}

} // namespace

BOOL WINAPI GetTextExtentPoint32A(HDC hdc, LPCSTR lpString, int c, LPSIZE psizl) {
  if (!psizl || BadText(lpString, c)) return FALSE;
  return TextExtent(hdc, FromAnsi(lpString, c), psizl);
}

BOOL WINAPI GetTextExtentPoint32W(HDC hdc, LPCWSTR lpString, int c, LPSIZE psizl) {
  if (!psizl || BadText(lpString, c)) return FALSE;
  return TextExtent(hdc, FromWide(lpString, c), psizl);
}

BOOL WINAPI TextOutA(HDC hdc, int x, int y, LPCSTR lpString, int c) {
  if (BadText(lpString, c)) return FALSE;
  return PlainTextOut(hdc, x, y, FromAnsi(lpString, c));
}

BOOL WINAPI TextOutW(HDC hdc, int x, int y, LPCWSTR lpString, int c) {
  if (BadText(lpString, c)) return FALSE;
  return PlainTextOut(hdc, x, y, FromWide(lpString, c));
}

BOOL WINAPI ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* lprect, LPCSTR lpString,
                        UINT c, const INT* lpDx) {
  if (BadText(lpString, c)) return FALSE;
  return ExtendedTextOut(hdc, x, y, options, lprect, FromAnsi(lpString, int(c)), lpDx);
}

BOOL WINAPI ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* lprect, LPCWSTR lpString,
                        UINT c, const INT* lpDx) {
  if (BadText(lpString, c)) return FALSE;
  // The per-character widths are built before the conversion. When lpDx is null, null is passed on
  // rather than the empty vector's data.
  const std::vector<INT> dx = lpDx ? WidthsPerCharacter(lpString, c, lpDx) : std::vector<INT>();
  return ExtendedTextOut(hdc, x, y, options, lprect, FromWide(lpString, int(c)),
                         lpDx ? dx.data() : nullptr);
}

LONG WINAPI TabbedTextOutA(HDC hdc, int x, int y, LPCSTR lpString, int chCount, int nTabPositions,
                           const INT* lpnTabStopPositions, int nTabOrigin) {
  // The tabbed calls report bad text as 0, the same value they return for a missing DC.
  if (BadText(lpString, chCount)) return 0;
  return TabbedOut(hdc, x, y, FromAnsi(lpString, chCount), nTabPositions, lpnTabStopPositions,
                   nTabOrigin);
}

LONG WINAPI TabbedTextOutW(HDC hdc, int x, int y, LPCWSTR lpString, int chCount, int nTabPositions,
                           const INT* lpnTabStopPositions, int nTabOrigin) {
  if (BadText(lpString, chCount)) return 0;
  return TabbedOut(hdc, x, y, FromWide(lpString, chCount), nTabPositions, lpnTabStopPositions,
                   nTabOrigin);
}

DWORD WINAPI GetTabbedTextExtentA(HDC hdc, LPCSTR lpString, int chCount, int nTabPositions,
                                  const INT* lpnTabStopPositions) {
  if (BadText(lpString, chCount)) return 0;
  return TabbedExtent(hdc, FromAnsi(lpString, chCount), nTabPositions, lpnTabStopPositions);
}

DWORD WINAPI GetTabbedTextExtentW(HDC hdc, LPCWSTR lpString, int chCount, int nTabPositions,
                                  const INT* lpnTabStopPositions) {
  if (BadText(lpString, chCount)) return 0;
  return TabbedExtent(hdc, FromWide(lpString, chCount), nTabPositions, lpnTabStopPositions);
}
