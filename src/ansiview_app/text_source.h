// The text that ansiview shows: a file or standard input, split into lines at CR LF, LF or CR
// and kept byte for byte otherwise (escape sequences and tabs included), and the code page the
// viewer reads them in. Unless one is given, the start of the text decides it once (the first
// 64 KiB, or the whole of a shorter text): UTF-8 when that is valid UTF-8, else Windows-1251;
// a file named *.ans is code page 437. The lines go straight into the list given, never
// through a second copy of the whole text, so a large log costs little more than its lines.
#pragma once

#include <optional>
#include <string>
#include <windows.h>

#include "vcl/string_list.h"

class TTextSource {
public:
  TTextSource() = default;
  TTextSource(const TTextSource&) = delete;
  TTextSource& operator=(const TTextSource&) = delete;
  ~TTextSource();

  // Opens the file, or standard input for "-"; false with the reason when it cannot be read.
  bool Open(const std::string& path, std::string& why);
  // The code page to read the text in; 0 (the default) decides from the text itself.
  void SetCodePage(UINT codePage) { codePage_ = codePage; }
  // Adds every line to `lines`; false with the reason when reading fails part way. A UTF-8
  // text loses its byte order mark.
  bool ReadLines(TStrings* lines, std::string& why);
  // The code page of the text read (or the one given).
  UINT CodePage() const { return codePage_; }

private:
  void Decide(const std::string& head, bool whole);
  int fd_ = -1;
  bool own_ = false;
  bool ans_ = false; // the file is named *.ans
  UINT codePage_ = 0;
};

// The code page for an --encoding name: 0 for "auto", nothing for a name not known.
std::optional<UINT> EncodingCodePage(const std::string& name);

// UTF-8 text in Windows-1251, with "?" for the characters that code page lacks; nothing when
// the text is not valid UTF-8.
std::optional<std::string> Utf8ToAnsi(const std::string& text);
