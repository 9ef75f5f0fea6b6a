// Dialog-style keyboard handling: Tab order, radio groups, default button, accelerators.
#include <algorithm>
#include <vector>

#include "win32/kernel/ansi_case.h"
#include "win32/user/window.h"

namespace win32 {

namespace {

bool Usable(const Window* w) {
  return IsVisibleChain(w) && IsEnabledChain(w);
}

// The controls of a dialog in tab order; nested control parents are walked into.
void Controls(Window* parent, std::vector<Window*>& out) {
  for (Window* c : parent->children) {
    out.push_back(c);
    if (c->ex_style & WS_EX_CONTROLPARENT) Controls(c, out);
  }
}

LRESULT DlgCode(HWND h, const MSG* msg) {
  Window* w = OwnWindow(h);
  if (!w) return 0;
  return Send(w, WM_GETDLGCODE, msg ? msg->wParam : 0, reinterpret_cast<LPARAM>(msg));
}

// The character after a single '&' in a caption, 0 if there is none.
BYTE Mnemonic(const std::string& text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    return FoldAnsiCase(static_cast<BYTE>(text[i + 1]));
  }
  return 0;
}

void Click(HWND h) {
  if (Window* w = OwnWindow(h)) Send(w, BM_CLICK, 0, 0);
}

// Moves the focus to a control the way the keyboard does: the text of edit-like controls
// is selected and a radio button reached this way is chosen.
void FocusControl(HWND h, bool choose_radio) {
  SetFocus(h);
  LRESULT code = DlgCode(h, nullptr);
  if (code & DLGC_HASSETSEL) {
    if (Window* w = OwnWindow(h)) Send(w, EM_SETSEL, 0, -1);
  }
  if (choose_radio && (code & DLGC_RADIOBUTTON)) Click(h);
}

bool RunMnemonic(Window* dialog, BYTE ch) {
  std::vector<Window*> all;
  Controls(dialog, all);
  if (all.empty()) return false;
  BYTE key = FoldAnsiCase(ch);
  auto start =
      std::find_if(all.begin(), all.end(), [](Window* w) { return w->handle == WS().focus; });
  std::size_t first = start == all.end() ? 0 : (start - all.begin()) + 1;
  for (std::size_t n = 0; n < all.size(); ++n) {
    Window* c = all[(first + n) % all.size()];
    if (!Usable(c) || Mnemonic(c->text) != key) continue;
    HWND h = c->handle;
    LRESULT code = DlgCode(h, nullptr);
    if (code & DLGC_STATIC) {
      // A label hands its accelerator to the control that follows it.
      HWND next = GetNextDlgTabItem(dialog->handle, h, FALSE);
      if (next) FocusControl(next, false);
      return true;
    }
    // The control takes the focus, and a button is clicked as well (a push button too: the
    // focus stays on it after, where Enter would press it again).
    SetFocus(h);
    if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON | DLGC_BUTTON | DLGC_RADIOBUTTON))
      Click(h);
    return true;
  }
  return false;
}

HWND DefaultButton(Window* dialog) {
  LRESULT def = Send(dialog, DM_GETDEFID, 0, 0);
  if (HIWORD(def) == DC_HASDEFID) return GetDlgItem(dialog->handle, LOWORD(def));
  std::vector<Window*> all;
  Controls(dialog, all);
  for (Window* c : all)
    if (Usable(c) && (DlgCode(c->handle, nullptr) & DLGC_DEFPUSHBUTTON)) return c->handle;
  return nullptr;
}

bool HandleKeyDown(Window* dialog, const MSG* msg, LRESULT code) {
  HWND focus = WS().focus;
  bool shift = GetKeyState(VK_SHIFT) & 0x8000;
  switch (msg->wParam) {
  case VK_TAB:
    if (code & (DLGC_WANTTAB | DLGC_WANTALLKEYS)) return false;
    if (HWND next = GetNextDlgTabItem(dialog->handle, focus, shift)) FocusControl(next, false);
    return true;
  case VK_LEFT:
  case VK_UP:
  case VK_RIGHT:
  case VK_DOWN: {
    if (code & (DLGC_WANTARROWS | DLGC_WANTALLKEYS)) return false;
    bool back = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
    HWND next = GetNextDlgGroupItem(dialog->handle, focus, back);
    if (next && next != focus) FocusControl(next, true);
    return true;
  }
  case VK_RETURN: {
    if (code & DLGC_WANTALLKEYS) return false;
    if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
      Click(focus);
    } else if (HWND def = DefaultButton(dialog)) {
      if (IsWindowEnabled(def)) Click(def);
    } else {
      Send(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }
    return true;
  }
  case VK_ESCAPE: {
    if (code & DLGC_WANTALLKEYS) return false;
    HWND cancel = GetDlgItem(dialog->handle, IDCANCEL);
    Send(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
    return true;
  }
  default:
    return false;
  }
}

} // namespace

} // namespace win32

using namespace win32;

HWND WINAPI GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  Window* d = OwnWindow(dialog);
  if (!d) return nullptr;
  std::vector<Window*> all;
  Controls(d, all);
  std::vector<Window*> stops;
  for (Window* c : all)
    if (Usable(c) && (c->style & WS_TABSTOP)) stops.push_back(c);
  if (stops.empty()) return control;
  auto it = std::find_if(stops.begin(), stops.end(),
                         [control](Window* w) { return w->handle == control; });
  if (it == stops.end()) {
    // From a control without a tab stop, continue from its place in the full order.
    auto pos =
        std::find_if(all.begin(), all.end(), [control](Window* w) { return w->handle == control; });
    if (pos == all.end()) return previous ? stops.back()->handle : stops.front()->handle;
    std::size_t index = pos - all.begin();
    if (previous) {
      for (std::size_t n = 1; n <= all.size(); ++n) {
        Window* c = all[(index + all.size() - n) % all.size()];
        if (Usable(c) && (c->style & WS_TABSTOP)) return c->handle;
      }
    }
    for (std::size_t n = 1; n <= all.size(); ++n) {
      Window* c = all[(index + n) % all.size()];
      if (Usable(c) && (c->style & WS_TABSTOP)) return c->handle;
    }
    return control;
  }
  std::size_t i = it - stops.begin(), n = stops.size();
  return stops[previous ? (i + n - 1) % n : (i + 1) % n]->handle;
}

HWND WINAPI GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  Window* c = OwnWindow(control);
  if (!OwnWindow(dialog) || !c || !c->parent) return nullptr;
  auto& sib = c->parent->children;
  auto me = std::find(sib.begin(), sib.end(), c) - sib.begin();
  // The group runs from a WS_GROUP control up to the next one.
  std::ptrdiff_t begin = me;
  while (begin > 0 && !(sib[begin]->style & WS_GROUP))
    --begin;
  std::ptrdiff_t end = me + 1;
  while (end < static_cast<std::ptrdiff_t>(sib.size()) && !(sib[end]->style & WS_GROUP))
    ++end;
  std::ptrdiff_t size = end - begin;
  for (std::ptrdiff_t n = 1; n < size; ++n) {
    std::ptrdiff_t k = previous ? (me - begin - n + size) % size : (me - begin + n) % size;
    Window* cand = sib[begin + k];
    if (Usable(cand)) return cand->handle;
  }
  return control;
}

BOOL WINAPI IsDialogMessageA(HWND dialog, LPMSG msg) {
  Window* d = OwnWindow(dialog);
  if (!d || !msg) return FALSE;
  if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
  LRESULT code = DlgCode(msg->hwnd, msg);
  bool handled = false;
  if (msg->message == WM_KEYDOWN) {
    handled = HandleKeyDown(d, msg, code);
  } else if (msg->message == WM_SYSCHAR) {
    handled = RunMnemonic(d, static_cast<BYTE>(msg->wParam));
  } else if (msg->message == WM_CHAR) {
    bool wants = code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS);
    BYTE ch = static_cast<BYTE>(msg->wParam);
    if (!wants && ch > ' ' && ch != 0x7F) handled = RunMnemonic(d, ch);
    // Tab, Enter and Escape were dealt with as keys; their characters go nowhere.
    if (!wants && (ch == '\t' || ch == '\r' || ch == 0x1B)) handled = true;
  }
  if (!handled) {
    TranslateMessage(msg);
    DispatchMessageA(msg);
  }
  return TRUE;
}
