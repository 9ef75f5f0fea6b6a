// What the standard control classes share: their registration, a per-window record kept
// from WM_NCCREATE to WM_NCDESTROY, and the way they talk to their parent.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "win32/kernel/ansi_case.h"

namespace win32 {

// Registers BUTTON, STATIC, LISTBOX and the message box class; the window system calls it
// once before it first looks up a class by name.
void RegisterControlClasses();

template <typename T> class ControlStates {
public:
  T* Find(HWND h) {
    auto it = map_.find(h);
    return it == map_.end() ? nullptr : it->second.get();
  }
  T& Create(HWND h) {
    auto& slot = map_[h];
    slot = std::make_unique<T>();
    return *slot;
  }
  void Drop(HWND h) { map_.erase(h); }

  // Hands a message to `handle` with the window's record, which lives from WM_NCCREATE to
  // WM_NCDESTROY; outside that span the default procedure answers.
  template <typename Handler>
  LRESULT Route(HWND h, UINT msg, WPARAM wparam, LPARAM lparam, Handler handle) {
    if (msg == WM_NCCREATE) Create(h);
    T* s = Find(h);
    if (!s) return DefWindowProcA(h, msg, wparam, lparam);
    if (msg == WM_NCDESTROY) {
      Drop(h);
      return DefWindowProcA(h, msg, wparam, lparam);
    }
    return handle(h, *s, msg, wparam, lparam);
  }

private:
  std::unordered_map<HWND, std::unique_ptr<T>> map_;
};

// WM_COMMAND to the parent: the control's id and `code` in wParam, the control in lParam.
void NotifyParent(HWND control, WORD code);
// The font a control paints with: the one WM_SETFONT gave it, else the 8 pt GUI font.
HFONT PaintFont(HFONT chosen);
// The brush and DC colours the parent chooses through a WM_CTLCOLOR* message; falls back
// to the default answer when the parent gives no brush.
HBRUSH ControlBrush(HWND control, HDC dc, UINT ctlcolor_msg);

// Windows-1251 text compared without regard to case (FoldAnsiCase from the kernel layer).
int CompareAnsiNoCase(const std::string& a, const std::string& b);
std::string WindowText(HWND hwnd);

} // namespace win32
