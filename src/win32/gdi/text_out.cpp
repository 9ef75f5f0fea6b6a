// Text output and measurement. Strings are Windows-1251 bytes; a count of -1 is not
// accepted here (the classic calls take explicit counts), except by DrawTextA.
#include <algorithm>
#include <cstring>

#include "win32/gdi/metrics_seam.h"
#include "win32/gdi/text_render.h"

using namespace win32;

namespace {

TextMetricsSeam metrics_seam = nullptr;

// Moves the reference point (x, y) to the run's top-left as the text alignment says.
POINT AlignedTopLeft(const DeviceContext& dc, const TEXTMETRICA& tm, int x, int y, int width) {
  const UINT a = dc.state.text_align;
  x = ClampCoord(x);
  y = ClampCoord(y);
  if ((a & TA_CENTER) == TA_CENTER)
    x -= width / 2;
  else if (a & TA_RIGHT)
    x -= width;
  if ((a & TA_BASELINE) == TA_BASELINE)
    y -= tm.tmAscent;
  else if (a & TA_BOTTOM)
    y -= tm.tmHeight;
  return POINT{x, y};
}

// Draws a laid-out run at the reference point, honouring alignment and TA_UPDATECP.
void DrawAtReference(DeviceContext& dc, FontInstance& font, int x, int y, std::string_view text,
                     const TextLayout& layout, RunOptions options) {
  const bool update_cp = dc.state.text_align & TA_UPDATECP;
  if (update_cp) {
    x = dc.state.position.x;
    y = dc.state.position.y;
  }
  const POINT tl = AlignedTopLeft(dc, font.Metrics(), x, y, layout.width);
  PaintRun(dc, font, tl.x, tl.y, text, layout, options);
  if (update_cp && !(dc.state.text_align & TA_RIGHT))
    dc.state.position.x = ClampCoord((long long)x + layout.width);
}

TabStops MakeTabs(FontInstance& font, int n, const INT* positions, int origin) {
  TabStops t;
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
  if (metrics_seam) metrics_seam(*lptm);
  return TRUE;
}

TextMetricsSeam win32::SetTextMetricsSeam(TextMetricsSeam Seam) {
  TextMetricsSeam old = metrics_seam;
  metrics_seam = Seam;
  return old;
}

int WINAPI GetTextFaceA(HDC hdc, int c, LPSTR lpName) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return 0;
  const std::string& name = DcFont(*dc).FaceName();
  if (!lpName) return int(name.size()) + 1;
  if (c <= 0) return 0;
  const size_t n = std::min(name.size(), size_t(c - 1));
  std::memcpy(lpName, name.data(), n);
  lpName[n] = '\0';
  return int(n);
}

BOOL WINAPI GetTextExtentPoint32A(HDC hdc, LPCSTR lpString, int c, LPSIZE psizl) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc || !psizl || c < 0 || (c > 0 && !lpString)) return FALSE;
  FontInstance& font = DcFont(*dc);
  psizl->cx = LayOut(font, std::string_view(lpString ? lpString : "", size_t(c))).width;
  psizl->cy = font.Metrics().tmHeight;
  return TRUE;
}

BOOL WINAPI TextOutA(HDC hdc, int x, int y, LPCSTR lpString, int c) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc || c < 0 || (c > 0 && !lpString)) return FALSE;
  FontInstance& font = DcFont(*dc);
  const std::string_view text(lpString ? lpString : "", size_t(c));
  RunOptions opt;
  opt.fill_cells = dc->state.bk_mode == OPAQUE;
  DrawAtReference(*dc, font, x, y, text, LayOut(font, text), opt);
  return TRUE;
}

BOOL WINAPI ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* lprect, LPCSTR lpString,
                        UINT c, const INT* lpDx) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc || (c > 0 && !lpString)) return FALSE;
  if ((options & ETO_OPAQUE) && lprect)
    FillBackground(*dc, OrderedRect(lprect->left, lprect->top, lprect->right, lprect->bottom),
                   nullptr);
  FontInstance& font = DcFont(*dc);
  const std::string_view text(lpString ? lpString : "", c);
  RunOptions opt;
  // With ETO_OPAQUE the rectangle is the background; otherwise the mode decides.
  opt.fill_cells = !(options & ETO_OPAQUE) && dc->state.bk_mode == OPAQUE;
  opt.clip = (options & ETO_CLIPPED) && lprect ? lprect : nullptr;
  DrawAtReference(*dc, font, x, y, text, LayOut(font, text, lpDx), opt);
  return TRUE;
}

LONG WINAPI TabbedTextOutA(HDC hdc, int x, int y, LPCSTR lpString, int chCount, int nTabPositions,
                           const INT* lpnTabStopPositions, int nTabOrigin) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc || chCount < 0 || (chCount > 0 && !lpString)) return 0;
  FontInstance& font = DcFont(*dc);
  const std::string_view text(lpString ? lpString : "", size_t(chCount));
  const TabStops tabs = MakeTabs(font, nTabPositions, lpnTabStopPositions, ClampCoord(nTabOrigin));
  const TextLayout layout = LayOutTabbed(font, text, ClampCoord(x), tabs);
  RunOptions opt;
  opt.fill_cells = dc->state.bk_mode == OPAQUE; // the gaps that tabs leave are filled too
  DrawAtReference(*dc, font, x, y, text, layout, opt);
  return MAKELONG(layout.width, font.Metrics().tmHeight);
}

DWORD WINAPI GetTabbedTextExtentA(HDC hdc, LPCSTR lpString, int chCount, int nTabPositions,
                                  const INT* lpnTabStopPositions) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc || chCount < 0 || (chCount > 0 && !lpString)) return 0;
  FontInstance& font = DcFont(*dc);
  const std::string_view text(lpString ? lpString : "", size_t(chCount));
  const TabStops tabs = MakeTabs(font, nTabPositions, lpnTabStopPositions, 0);
  const TextLayout layout = LayOutTabbed(font, text, 0, tabs);
  return DWORD(MAKELONG(layout.width, font.Metrics().tmHeight));
}
