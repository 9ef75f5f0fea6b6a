// TClipboard: plain text (CF_TEXT, Windows-1251 bytes) on the system clipboard.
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

private:
  int FOpenRefCount = 0;
};

// The program's clipboard object, made on first use.
TClipboard* Clipboard();
