// TClipboard: plain text on the system clipboard, as Windows-1251 bytes (CF_TEXT) or as
// UTF-16 (CF_UNICODETEXT); the system makes either from the other.
#pragma once

#include <string>

#include "vcl/component.h"
#include <windef.h>

class TClipboard : public TPersistent {
public:
  using inherited = TPersistent;

  // Opening nests: the clipboard stays open until the last Close.
  void Open();
  void Close();
  void Clear();
  bool HasFormat(UINT Format);
  // Puts the text up to its terminating zero on the clipboard in place of what was there.
  void SetTextBuf(const char* Buffer);
  std::string AsText();
  void SetAsText(const std::string& Value) { SetTextBuf(Value.c_str()); }
  // The same in UTF-16, so that every character travels.
  void SetUnicodeBuf(const WCHAR* Buffer);
  std::basic_string<WCHAR> AsUnicode();

private:
  void PutBlock(UINT Format, const void* Data, size_t Size);
  std::string ReadBlock(UINT Format);
  int FOpenRefCount = 0;
};

// The program's clipboard object, made on first use.
TClipboard* Clipboard();
