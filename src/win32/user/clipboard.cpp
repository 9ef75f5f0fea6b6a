// The clipboard: CF_TEXT (cp1251 bytes) kept by us and carried by the backend.
#include <algorithm>
#include <cstring>
#include <string>

#include "win32/user/window.h"

namespace {

struct ClipboardState {
  bool open = false;
  HWND opener = nullptr;
  HGLOBAL text = nullptr; // ours once set: the caller gave the handle away
};

ClipboardState& Clip() {
  static ClipboardState state;
  return state;
}

std::string ReadBlock(HGLOBAL h) {
  auto* p = static_cast<const char*>(GlobalLock(h));
  if (!p) return {};
  std::size_t size = GlobalSize(h);
  std::string s(p, std::find(p, p + size, '\0'));
  GlobalUnlock(h);
  return s;
}

HGLOBAL MakeBlock(const std::string& s) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, s.size() + 1);
  auto* p = static_cast<char*>(GlobalLock(h));
  std::memcpy(p, s.c_str(), s.size() + 1);
  GlobalUnlock(h);
  return h;
}

void DropText() {
  if (Clip().text) GlobalFree(Clip().text);
  Clip().text = nullptr;
}

} // namespace

BOOL WINAPI OpenClipboard(HWND owner) {
  if (Clip().open) return FALSE;
  if (owner && !IsWindow(owner)) return FALSE;
  Clip().open = true;
  Clip().opener = owner;
  return TRUE;
}

BOOL WINAPI CloseClipboard() {
  if (!Clip().open) return FALSE;
  Clip().open = false;
  return TRUE;
}

BOOL WINAPI EmptyClipboard() {
  if (!Clip().open) return FALSE;
  DropText();
  return TRUE;
}

HANDLE WINAPI SetClipboardData(UINT format, HANDLE mem) {
  if (!Clip().open || format != CF_TEXT || !mem || !GlobalSize(mem)) return nullptr;
  DropText();
  Clip().text = mem;
  win32::GetBackend().OfferClipboardText(ReadBlock(mem));
  return mem;
}

// The text may belong to another program, so it is read from the backend each time.
HANDLE WINAPI GetClipboardData(UINT format) {
  if (!Clip().open || format != CF_TEXT) return nullptr;
  auto text = win32::GetBackend().ReadClipboardText();
  if (!text) return nullptr;
  if (!Clip().text || ReadBlock(Clip().text) != *text) {
    DropText();
    Clip().text = MakeBlock(*text);
  }
  return Clip().text;
}

BOOL WINAPI IsClipboardFormatAvailable(UINT format) {
  if (format != CF_TEXT) return FALSE;
  auto text = win32::GetBackend().ReadClipboardText();
  return text.has_value() ? TRUE : FALSE;
}
