/*
 * Moves text between the program and the system clipboard. PutBlock empties the clipboard and
 * hands it one moveable global block, and ReadBlock copies a format's block out. Both open the
 * clipboard through the reference count that Open and Close share, and close it on leaving even
 * when they throw.
 */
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
  // Only the first Open opens the clipboard, on behalf of the Application's window.
  if (FOpenRefCount == 0 && !OpenClipboard(Application->Handle()))
    throw EClipboardException("Cannot open clipboard");
  ++FOpenRefCount;
}

void TClipboard::Close() {
  // An unbalanced Close is ignored.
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

void TClipboard::PutBlock(UINT Format, const void* Data, size_t Size) {
  Open();
  TScopeExit close([this] { Close(); });
  EmptyClipboard();
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, Size);
  if (!memory) throw EOutOfResources("Out of memory for the clipboard");
  std::memcpy(GlobalLock(memory), Data, Size);
  GlobalUnlock(memory);
  // The clipboard owns the memory once it has taken it.
  if (!SetClipboardData(Format, memory)) {
    // The block was not taken, so it is still ours to free.
    GlobalFree(memory);
    throw EClipboardException("Cannot put the text on the clipboard");
  }
}

// The bytes of the format's block as they are, or nothing when it is not there.
std::string TClipboard::ReadBlock(UINT Format) {
  Open();
  TScopeExit close([this] { Close(); });
  std::string bytes;
  if (IsClipboardFormatAvailable(Format)) {
    if (HGLOBAL memory = GetClipboardData(Format)) {
      const char* data = static_cast<const char*>(GlobalLock(memory));
      // GlobalSize may count more bytes than were put, so the readers below stop at the first
      // zero.
      if (data) bytes.assign(data, GlobalSize(memory));
      GlobalUnlock(memory);
    }
  }
  return bytes;
}

void TClipboard::SetTextBuf(const char* Buffer) {
  // The terminating zero is part of the block.
  PutBlock(CF_TEXT, Buffer, std::strlen(Buffer) + 1);
}

std::string TClipboard::AsText() {
  const std::string bytes = ReadBlock(CF_TEXT);
  return bytes.substr(0, strnlen(bytes.data(), bytes.size()));
}

void TClipboard::SetUnicodeBuf(const WCHAR* Buffer) {
  PutBlock(CF_UNICODETEXT, Buffer, (std::char_traits<WCHAR>::length(Buffer) + 1) * sizeof(WCHAR));
}

std::basic_string<WCHAR> TClipboard::AsUnicode() {
  const std::string bytes = ReadBlock(CF_UNICODETEXT);
  // An odd trailing byte is dropped.
  std::basic_string<WCHAR> text(bytes.size() / sizeof(WCHAR), WCHAR(0));
  std::memcpy(text.data(), bytes.data(), text.size() * sizeof(WCHAR));
  // Without a zero, find gives npos and substr keeps everything.
  return text.substr(0, text.find(WCHAR(0)));
}
