// The form's own dialog keyboard. The control with the focus is asked first (WM_GETDLGCODE)
// whether it wants a key; the keys it leaves move the focus (Tab, arrows) or press a button
// (Enter, Escape). A key that nothing here takes goes on to the control, so Escape reaches
// a control's KeyDown on a form without a cancel button.
#include "vcl/forms.h"

namespace {

bool Wants(LRESULT code, WORD key) {
  if (code & DLGC_WANTALLKEYS) return true;
  switch (key) {
  case VK_TAB:
    return code & DLGC_WANTTAB;
  case VK_LEFT:
  case VK_UP:
  case VK_RIGHT:
  case VK_DOWN:
    return code & DLGC_WANTARROWS;
  default:
    return false;
  }
}

LRESULT DlgCode(HWND control, const MSG* msg) {
  return SendMessageA(control, WM_GETDLGCODE, msg ? msg->wParam : 0, reinterpret_cast<LPARAM>(msg));
}

} // namespace

bool TForm::DialogKey(MSG& Msg) {
  switch (Msg.message) {
  case WM_KEYDOWN:
    return DialogKeyDown(Msg);
  case WM_CHAR:
  case WM_SYSCHAR:
    // Accelerators, and the characters of keys that a control does not want, stay with the
    // system's dialog manager, which matches accelerators by the code page's case rules. It
    // dispatches what it does not take.
    return IsDialogMessageA(Handle(), &Msg);
  default:
    return false;
  }
}

bool TForm::DialogKeyDown(const MSG& Msg) {
  WORD key = LOWORD(Msg.wParam);
  if (Wants(DlgCode(Msg.hwnd, &Msg), key)) return false;
  HWND focus = GetFocus();
  switch (key) {
  case VK_TAB: {
    HWND next = GetNextDlgTabItem(Handle(), focus, GetKeyState(VK_SHIFT) < 0);
    if (next) ::SetFocus(next);
    return true;
  }
  case VK_LEFT:
  case VK_UP:
  case VK_RIGHT:
  case VK_DOWN: {
    HWND next = GetNextDlgGroupItem(Handle(), focus, key == VK_LEFT || key == VK_UP);
    if (next && next != focus) {
      ::SetFocus(next);
      // A radio button reached by the arrows is chosen.
      if (DlgCode(next, nullptr) & DLGC_RADIOBUTTON) SendMessageA(next, BM_CLICK, 0, 0);
    }
    return true;
  }
  case VK_RETURN:
    if (focus && (DlgCode(focus, nullptr) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
      SendMessageA(focus, BM_CLICK, 0, 0);
      return true;
    }
    return Perform(CM_DIALOGKEY, key, Msg.lParam) != 0;
  case VK_ESCAPE:
    return Perform(CM_DIALOGKEY, key, Msg.lParam) != 0;
  default:
    return false;
  }
}
