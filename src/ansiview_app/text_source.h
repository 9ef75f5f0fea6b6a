// The text that ansiview shows: a file or standard input, split into lines at CR LF, LF or CR
// and kept byte for byte otherwise (escape sequences and tabs included). A text that is valid
// UTF-8 is turned into Windows-1251, the code page the viewer shows; any other is taken as
// Windows-1251 already. The lines go straight into the list given, never through a second
// copy of the whole text, so a large log costs little more than its lines.
#pragma once

#include <optional>
#include <string>

#include "vcl/string_list.h"

class TTextSource {
public:
  TTextSource() = default;
  TTextSource(const TTextSource&) = delete;
  TTextSource& operator=(const TTextSource&) = delete;
  ~TTextSource();

  // Opens the file, or standard input for "-"; false with the reason when it cannot be read.
  bool Open(const std::string& path, std::string& why);
  // Adds every line to `lines`; false with the reason when reading fails part way.
  bool ReadLines(TStrings* lines, std::string& why);

private:
  int fd_ = -1;
  bool own_ = false;
};

// UTF-8 text in Windows-1251, with "?" for the characters that code page lacks; nothing when
// the text is not valid UTF-8.
std::optional<std::string> Utf8ToAnsi(const std::string& text);
