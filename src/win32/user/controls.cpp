/*
 * Registers the built-in control classes and holds the helpers their window procedures share.
 * These helpers notify the parent through WM_COMMAND, pick the paint font, ask the parent for a
 * colour brush, compare single-byte text without case, and read a window's text into a
 * std::string.
 */
#include "win32/user/controls.h"

#include <algorithm>

#include "win32/user/button.h"
#include "win32/user/listbox.h"
#include "win32/user/message_box.h"
#include "win32/user/static.h"

namespace win32 {

namespace {

void RegisterControl(LPCSTR name, WNDPROC proc, UINT style) {
  WNDCLASSA wc{};
  // CS_GLOBALCLASS is added to whatever style the caller passes, so Button and ListBox keep
  // CS_DBLCLKS alongside it.
  wc.style = style | CS_GLOBALCLASS;
  wc.lpfnWndProc = proc;
  wc.lpszClassName = name;
  RegisterClassA(&wc);
}

} // namespace

void RegisterControlClasses() {
  RegisterControl("Button", ButtonWndProc, CS_DBLCLKS);
  RegisterControl("Static", StaticWndProc, 0);
  RegisterControl("ListBox", ListBoxWndProc, CS_DBLCLKS);
  RegisterMessageBoxClass();
}

void NotifyParent(HWND control, WORD code) {
  HWND parent = GetParent(control);
  // A control with no parent, or whose parent is the desktop, sends nothing.
  if (!parent || parent == GetDesktopWindow()) return;
  SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code),
               reinterpret_cast<LPARAM>(control));
}

HFONT PaintFont(HFONT chosen) {
  return chosen ? chosen : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

HBRUSH ControlBrush(HWND control, HDC dc, UINT ctlcolor_msg) {
  HWND parent = GetParent(control);
  LRESULT brush = 0;
  if (parent && parent != GetDesktopWindow())
    brush = SendMessageA(parent, ctlcolor_msg, reinterpret_cast<WPARAM>(dc),
                         reinterpret_cast<LPARAM>(control));
  // If there is no parent, or the parent answers 0, DefWindowProcA gives the system-colour brush
  // for that WM_CTLCOLOR* kind.
  if (!brush)
    brush = DefWindowProcA(control, ctlcolor_msg, reinterpret_cast<WPARAM>(dc),
                           reinterpret_cast<LPARAM>(control));
  return reinterpret_cast<HBRUSH>(brush);
}

BYTE FoldUpperAnsiCase(BYTE c) {
  // ASCII letters move to upper case, so 'q' gives 'Q'; any byte not matched below comes back
  // unchanged.
  if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
  if (c >= 0xE0) return c - 0x20; // cp1251 а..я
  if (c == 0xB8) return 0xA8;     // ё
  return c;
}

int CompareAnsiNoCase(const std::string& a, const std::string& b) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    // Returns the first difference between folded bytes. When one string is a prefix of the other,
    // the length difference decides: "abc" against "ABCD" gives 3 - 4 = -1.
    int d = FoldUpperAnsiCase(static_cast<BYTE>(a[i])) - FoldUpperAnsiCase(static_cast<BYTE>(b[i]));
    if (d) return d;
  }
  return static_cast<int>(a.size()) - static_cast<int>(b.size());
}

std::string WindowText(HWND hwnd) {
  int n = GetWindowTextLengthA(hwnd);
  // The buffer is one byte longer for the terminator; for a 5-character title it holds 6 bytes and
  // is then cut to the 5 bytes GetWindowTextA reports copying.
  std::string s(static_cast<std::size_t>(n) + 1, '\0');
  s.resize(static_cast<std::size_t>(GetWindowTextA(hwnd, s.data(), n + 1)));
  return s;
}

} // namespace win32
