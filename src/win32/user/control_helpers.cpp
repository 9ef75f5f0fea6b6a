/*
 * Gives the standard controls a shared way to reach their parent, choose their font and colours,
 * and read and compare their text. Notifications and colour requests go only to a real parent, not
 * to the desktop. Font metrics come from a screen DC, and text is compared byte by byte in the
 * ANSI code page with case folded.
 */
#include "win32/user/control_helpers.h"

#include <algorithm>

#include "win32/kernel/ansi_case.h"

namespace win32 {

// Controls with no parent, or whose parent is the desktop, send nothing.
void NotifyParent(HWND control, WORD code) {
  HWND parent = GetParent(control);
  if (!parent || parent == GetDesktopWindow()) return;
  SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code),
               reinterpret_cast<LPARAM>(control));
}

HFONT PaintFont(HFONT chosen) {
  return chosen ? chosen : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// The screen DC is borrowed for the measurement only; the old font is reselected before it is
// released.
TEXTMETRICA PaintFontMetrics(HFONT chosen) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, PaintFont(chosen));
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return tm;
}

HBRUSH ControlBrush(HWND control, HDC dc, UINT ctlcolor_msg) {
  HWND parent = GetParent(control);
  LRESULT brush = 0;
  if (parent && parent != GetDesktopWindow())
    brush = SendMessageA(parent, ctlcolor_msg, reinterpret_cast<WPARAM>(dc),
                         reinterpret_cast<LPARAM>(control));
  // A zero brush from the parent, or no real parent at all, falls back to the control's default
  // procedure.
  if (!brush)
    brush = DefWindowProcA(control, ctlcolor_msg, reinterpret_cast<WPARAM>(dc),
                           reinterpret_cast<LPARAM>(control));
  return reinterpret_cast<HBRUSH>(brush);
}

// Bytes are compared after folding; on an equal prefix the shorter string sorts first, so "ab"
// against "ABC" gives -1.
int CompareAnsiNoCase(const std::string& a, const std::string& b) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    int d = FoldAnsiCase(static_cast<BYTE>(a[i])) - FoldAnsiCase(static_cast<BYTE>(b[i]));
    if (d) return d;
  }
  return static_cast<int>(a.size()) - static_cast<int>(b.size());
}

std::string WindowText(HWND hwnd) {
  int n = GetWindowTextLengthA(hwnd);
  // One more byte than the length is allocated for the terminator, then the string is trimmed to
  // the count actually copied.
  std::string s(static_cast<std::size_t>(n) + 1, '\0');
  s.resize(static_cast<std::size_t>(GetWindowTextA(hwnd, s.data(), n + 1)));
  return s;
}

} // namespace win32
