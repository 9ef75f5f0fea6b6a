// TIniFile: settings in a profile (ini) file through the system's profile functions.
#pragma once

#include <string>

#include "vcl/component.h"

class TIniFile : public TObject {
public:
  explicit TIniFile(const std::string& FileName) : FFileName(FileName) {}

  const std::string& FileName() const { return FFileName; }
  std::string ReadString(const std::string& Section, const std::string& Ident,
                         const std::string& Default);
  // "0x1F" reads as hexadecimal; text that is no number gives Default.
  int ReadInteger(const std::string& Section, const std::string& Ident, int Default);
  bool ReadBool(const std::string& Section, const std::string& Ident, bool Default);
  // A failed write raises EIniFileException "Unable to write to <file>".
  void WriteString(const std::string& Section, const std::string& Ident, const std::string& Value);
  void WriteInteger(const std::string& Section, const std::string& Ident, int Value);
  void WriteBool(const std::string& Section, const std::string& Ident, bool Value);
  void DeleteKey(const std::string& Section, const std::string& Ident);
  void EraseSection(const std::string& Section);

private:
  void WriteOrFail(const char* Section, const char* Ident, const char* Value);
  std::string FFileName;
};
