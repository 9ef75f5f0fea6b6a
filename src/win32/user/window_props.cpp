// Window longs, text and the enabled state.
#include <algorithm>
#include <cstring>

#include "win32/user/window.h"

namespace win32 {

namespace {

// A 64-bit procedure does not fit a LONG: GetWindowLongA hands out a small token that
// SetWindowLongA and CallWindowProcA turn back into the procedure.
constexpr std::uintptr_t kProcTokenBase = 0x7F000000;

// Tokens are indexes into this list, which only grows, so a procedure keeps the same token for the
// life of the process.
std::vector<WNDPROC>& ProcTokens() {
  static std::vector<WNDPROC> tokens;
  return tokens;
}

// Reuses the procedure's existing token or appends it; the index is taken before the push, so a
// new entry gets the old size. Example: with two procedures listed, a third gets kProcTokenBase +
// 2.
LONG TokenFor(WNDPROC proc) {
  auto& t = ProcTokens();
  auto it = std::find(t.begin(), t.end(), proc);
  std::size_t index = it - t.begin();
  if (it == t.end()) t.push_back(proc);
  return static_cast<LONG>(kProcTokenBase + index);
}

// Reads sizeof(T) bytes of the window's extra memory; a negative offset or one running past the
// end yields zero. Example: with 8 extra bytes, a LONG at offset 4 is read, one at offset 6
// returns 0.
template <typename T> T ReadExtra(const Window* w, int offset) {
  T v{};
  if (offset >= 0 && offset + sizeof(T) <= w->extra.size())
    std::memcpy(&v, w->extra.data() + offset, sizeof(T));
  return v;
}

// Returns the previous value, read the same way; an out-of-range write changes nothing and returns
// 0.
template <typename T> T WriteExtra(Window* w, int offset, T value) {
  T old = ReadExtra<T>(w, offset);
  if (offset >= 0 && offset + sizeof(T) <= w->extra.size())
    std::memcpy(w->extra.data() + offset, &value, sizeof(T));
  return old;
}

// The WM_STYLECHANGING handler sees the old and proposed styles and may rewrite styleNew; whatever
// it leaves there is what gets stored.
void SetStyle(Window* w, int index, DWORD value) {
  STYLESTRUCT ss{index == GWL_STYLE ? w->style : w->ex_style, value};
  HWND h = w->handle;
  Send(w, WM_STYLECHANGING, index, reinterpret_cast<LPARAM>(&ss));
  // The handler may destroy the window, so it is looked up again by handle; if it is gone, nothing
  // is stored and WM_STYLECHANGED is not sent.
  if (!(w = OwnWindow(h))) return;
  // The frame follows at the next size or position change, as on the real system.
  if (index == GWL_STYLE)
    w->style = ss.styleNew;
  else
    w->ex_style = ss.styleNew;
  Send(w, WM_STYLECHANGED, index, reinterpret_cast<LPARAM>(&ss));
}

} // namespace

// Values inside the token range map back to their procedure; any other value is taken as the
// procedure's own address.
WNDPROC ProcFromLong(LONG_PTR value) {
  auto v = static_cast<std::uintptr_t>(value);
  auto& t = ProcTokens();
  if (v >= kProcTokenBase && v < kProcTokenBase + t.size()) return t[v - kProcTokenBase];
  return reinterpret_cast<WNDPROC>(value);
}

} // namespace win32

using namespace win32;

// Handles that are not live windows of this program (other programs' windows, the desktop,
// destroyed ones) read as 0.
LONG_PTR WINAPI GetWindowLongPtrA(HWND hwnd, int index) {
  Window* w = OwnWindow(hwnd);
  if (!w) return 0;
  switch (index) {
  case GWL_STYLE:
    // Styles pass through LONG, so a style with the top bit set is sign-extended into LONG_PTR.
    return static_cast<LONG>(w->style);
  case GWL_EXSTYLE:
    return static_cast<LONG>(w->ex_style);
  case GWL_WNDPROC:
    return reinterpret_cast<LONG_PTR>(w->proc);
  case GWL_USERDATA:
    return w->user_data;
  case GWL_ID:
    return w->id;
  case GWL_HINSTANCE:
    return reinterpret_cast<LONG_PTR>(w->instance);
  case GWL_HWNDPARENT:
    return reinterpret_cast<LONG_PTR>(w->parent ? w->parent->handle
                                                : (w->owner ? w->owner->handle : nullptr));
  default:
    // Unrecognised negative indexes read 0, since ReadExtra refuses negative offsets.
    return ReadExtra<LONG_PTR>(w, index);
  }
}

LONG_PTR WINAPI SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) {
  Window* w = OwnWindow(hwnd);
  if (!w) return 0;
  // Taken before any change, so for styles this is the value from before the WM_STYLECHANGING
  // handler ran.
  LONG_PTR old = GetWindowLongPtrA(hwnd, index);
  switch (index) {
  case GWL_STYLE:
  case GWL_EXSTYLE:
    SetStyle(w, index, static_cast<DWORD>(value));
    break;
  case GWL_WNDPROC:
    // Accepts a token from GetWindowLongA as well as a real address.
    w->proc = ProcFromLong(value);
    break;
  case GWL_USERDATA:
    w->user_data = value;
    break;
  case GWL_ID:
    w->id = value;
    break;
  case GWL_HINSTANCE:
    w->instance = reinterpret_cast<HINSTANCE>(value);
    break;
  case GWL_HWNDPARENT:
    // Ignored for child windows; for others, a handle that is not a live window of ours clears the
    // owner.
    if (!w->parent) w->owner = OwnWindow(reinterpret_cast<HWND>(value));
    break;
  default:
    // Extra bytes return WriteExtra's own old value rather than the one read above.
    return WriteExtra<LONG_PTR>(w, index, value);
  }
  return old;
}

LONG WINAPI GetWindowLongA(HWND hwnd, int index) {
  Window* w = OwnWindow(hwnd);
  if (!w) return 0;
  // A procedure address does not fit a LONG, so its token is handed out instead.
  if (index == GWL_WNDPROC) return TokenFor(w->proc);
  // Non-negative indexes read only LONG-sized extra values, unlike GetWindowLongPtrA.
  if (index >= 0) return ReadExtra<LONG>(w, index);
  return static_cast<LONG>(GetWindowLongPtrA(hwnd, index));
}

LONG WINAPI SetWindowLongA(HWND hwnd, int index, LONG value) {
  Window* w = OwnWindow(hwnd);
  if (!w) return 0;
  if (index >= 0) return WriteExtra<LONG>(w, index, value);
  // For GWL_WNDPROC this old value is a token as well.
  LONG old = GetWindowLongA(hwnd, index);
  if (index == GWL_STYLE || index == GWL_EXSTYLE)
    SetWindowLongPtrA(hwnd, index, static_cast<LONG_PTR>(static_cast<DWORD>(value)));
  else if (index == GWL_WNDPROC)
    w->proc = ProcFromLong(static_cast<LONG_PTR>(static_cast<std::uint32_t>(value)));
  else
    SetWindowLongPtrA(hwnd, index, value);
  return old;
}

BOOL WINAPI SetWindowTextA(HWND hwnd, LPCSTR text) {
  Window* w = OwnWindow(hwnd);
  if (!w) return FALSE;
  // A null text is sent as an empty string; the result is whatever the WM_SETTEXT handler returns.
  return static_cast<BOOL>(Send(w, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")));
}

int WINAPI GetWindowTextA(HWND hwnd, LPSTR buffer, int size) {
  // FromHandle rather than OwnWindow, so other programs' windows are read through the backend.
  Window* w = FromHandle(hwnd);
  if (!w || !buffer || size <= 0) return 0;
  if (w->foreign) {
    auto info = GetBackend().DescribeForeign(w->foreign);
    if (!info) return 0;
    // Copies at most size - 1 bytes and terminates; a title of 8 bytes into a buffer of 5 copies 4
    // and returns 4.
    int n = std::min<int>(static_cast<int>(info->title.size()), size - 1);
    std::memcpy(buffer, info->title.data(), n);
    buffer[n] = 0;
    return n;
  }
  // Terminated first, so a destroyed window or the desktop leaves an empty string.
  buffer[0] = 0;
  if (!w->alive || w == WS().Desktop()) return 0;
  return static_cast<int>(Send(w, WM_GETTEXT, size, reinterpret_cast<LPARAM>(buffer)));
}

int WINAPI GetWindowTextLengthA(HWND hwnd) {
  Window* w = FromHandle(hwnd);
  if (!w) return 0;
  if (w->foreign) {
    auto info = GetBackend().DescribeForeign(w->foreign);
    return info ? static_cast<int>(info->title.size()) : 0;
  }
  if (!w->alive || w == WS().Desktop()) return 0;
  return static_cast<int>(Send(w, WM_GETTEXTLENGTH, 0, 0));
}

BOOL WINAPI EnableWindow(HWND hwnd, BOOL enable) {
  Window* w = OwnWindow(hwnd);
  if (!w) return FALSE;
  // The result is this earlier state: TRUE when the window was disabled before the call.
  BOOL was_disabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
  // Disabling ends whatever the window was in the middle of (a capture, a scroll-bar drag),
  // and is told even to a window disabled already.
  if (!enable) {
    Send(w, WM_CANCELMODE, 0, 0);
    // If the WM_CANCELMODE handler destroyed the window, nothing more changes.
    if (!(w = OwnWindow(hwnd))) return was_disabled;
  }
  // WM_ENABLE is sent only when the state actually changes.
  if (enable && was_disabled) {
    w->style &= ~WS_DISABLED;
    Send(w, WM_ENABLE, TRUE, 0);
  } else if (!enable && !was_disabled) {
    w->style |= WS_DISABLED;
    ForgetFocusFor(w);
    // The window is looked up again after focus is dropped, and WM_ENABLE goes only to one still
    // live.
    if ((w = OwnWindow(hwnd))) Send(w, WM_ENABLE, FALSE, 0);
  }
  return was_disabled;
}

BOOL WINAPI IsWindowVisible(HWND hwnd) {
  Window* w = FromHandle(hwnd);
  if (!w) return FALSE;
  if (w->foreign) {
    auto info = GetBackend().DescribeForeign(w->foreign);
    return info && info->visible;
  }
  return IsVisibleChain(w) ? TRUE : FALSE;
}

BOOL WINAPI IsWindowEnabled(HWND hwnd) {
  Window* w = OwnWindow(hwnd);
  // Other programs' windows and the desktop report not enabled, because OwnWindow rejects them.
  return w && !(w->style & WS_DISABLED);
}
