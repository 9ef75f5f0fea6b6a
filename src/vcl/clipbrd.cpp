#include "vcl/clipbrd.h"

#include <cstring>
#include <windows.h>

#include "vcl/exceptions.h"
#include "vcl/forms.h"

TClipboard* Clipboard() {
  static TClipboard clipboard;
  return &clipboard;
}

void TClipboard::Open() {
  if (FOpenRefCount == 0 && !OpenClipboard(Application->Handle()))
    throw EClipboardException("Cannot open clipboard");
  ++FOpenRefCount;
}

void TClipboard::Close() {
  if (FOpenRefCount == 0) return;
  if (--FOpenRefCount == 0) CloseClipboard();
}

void TClipboard::Clear() {
  Open();
  EmptyClipboard();
  Close();
}

bool TClipboard::HasFormat(UINT Format) {
  return IsClipboardFormatAvailable(Format) != FALSE;
}

void TClipboard::SetTextBuf(const char* Buffer) {
  size_t length = std::strlen(Buffer);
  Open();
  TScopeExit close([this] { Close(); });
  EmptyClipboard();
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, length + 1);
  if (!memory) throw EOutOfResources("Out of memory for the clipboard");
  std::memcpy(GlobalLock(memory), Buffer, length + 1);
  GlobalUnlock(memory);
  // The clipboard owns the memory once it has taken it.
  if (!SetClipboardData(CF_TEXT, memory)) {
    GlobalFree(memory);
    throw EClipboardException("Cannot put the text on the clipboard");
  }
}

std::string TClipboard::AsText() {
  Open();
  TScopeExit close([this] { Close(); });
  std::string text;
  if (IsClipboardFormatAvailable(CF_TEXT)) {
    if (HGLOBAL memory = GetClipboardData(CF_TEXT)) {
      const char* bytes = static_cast<const char*>(GlobalLock(memory));
      size_t size = GlobalSize(memory);
      if (bytes) text.assign(bytes, strnlen(bytes, size));
      GlobalUnlock(memory);
    }
  }
  return text;
}
