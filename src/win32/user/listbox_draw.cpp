// The list box on screen: where its rows lie and how they are painted.
#include <algorithm>

#include "win32/user/control_helpers.h"
#include "win32/user/listbox_state.h"

namespace win32::listbox {

namespace {

// Paints one row. The selected item gets the highlight fill and highlight text colour, and a
// disabled window paints every row grey. The text is drawn 2 pixels in from the left on one line,
// centred vertically, with & shown as itself.
void PaintItem(HDC dc, const State& s, int index, const RECT& row, COLORREF text, bool enabled) {
  bool chosen = index == s.selected;
  if (chosen) FillRect(dc, &row, GetSysColorBrush(COLOR_HIGHLIGHT));
  SetTextColor(dc, !enabled ? GetSysColor(COLOR_GRAYTEXT)
                   : chosen ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                            : text);
  RECT r{row.left + 2, row.top, row.right - 1, row.bottom};
  const std::string& t = s.items[static_cast<std::size_t>(index)].text;
  DrawTextA(dc, t.c_str(), static_cast<int>(t.size()), &r,
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_EXPANDTABS);
}

} // namespace

int FontHeight(HFONT font) {
  // Never below 1, so dividing by a row height derived from it stays defined.
  return std::max<int>(1, PaintFontMetrics(font).tmHeight);
}

int VisibleRows(HWND h, const State& s) {
  RECT c;
  GetClientRect(h, &c);
  // Counts whole rows only: a 50-pixel client with 13-pixel rows gives 3. A client shorter than
  // one row still counts as 1.
  return std::max(1, static_cast<int>(c.bottom - c.top) / std::max(1, s.item_height));
}

int ItemAt(HWND h, const State& s, int y) {
  RECT c;
  GetClientRect(h, &c);
  if (y < c.top || y >= c.bottom) return -1;
  // Example: top 4, rows 13 high, y 30 gives row 2 and so item 6. A row past the last item gives
  // -1.
  int index = s.top + y / std::max(1, s.item_height);
  return s.Valid(index) ? index : -1;
}

RECT ItemRect(HWND h, const State& s, int index) {
  RECT c;
  GetClientRect(h, &c);
  // Rows above the top get a negative y; the rectangle is not clipped to the client.
  int y = (index - s.top) * s.item_height;
  return RECT{c.left, y, c.right, y + s.item_height};
}

void Refresh(HWND h, const State& s) {
  // Does nothing while WM_SETREDRAW has turned drawing off.
  if (s.redraw) InvalidateRect(h, nullptr, TRUE);
}

void Paint(HWND h, const State& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  if (!dc) return;
  RECT c;
  GetClientRect(h, &c);
  HBRUSH back = ControlBrush(h, dc, WM_CTLCOLORLISTBOX);
  FillRect(dc, &c, back);
  HGDIOBJ old = SelectObject(dc, PaintFont(s.font));
  COLORREF text = GetTextColor(dc);
  SetBkMode(dc, TRANSPARENT);
  bool enabled = IsWindowEnabled(h);
  for (int i = s.top; i < s.Count(); ++i) {
    RECT row = ItemRect(h, s, i);
    // Stops at the first row that starts at or below the client's bottom, so a partly shown last
    // row is still painted.
    if (row.top >= c.bottom) break;
    PaintItem(dc, s, i, row, text, enabled);
  }
  // The focus rectangle marks the caret item, or the first row of an empty list.
  if (s.focused && (s.Valid(s.caret) || s.Count() == 0)) {
    RECT f = ItemRect(h, s, s.Count() ? s.caret : 0);
    // Skipped when the caret's row lies wholly above or below the client.
    if (f.bottom > 0 && f.top < c.bottom) DrawFocusRect(dc, &f);
  }
  SelectObject(dc, old);
  EndPaint(h, &ps);
}

} // namespace win32::listbox
