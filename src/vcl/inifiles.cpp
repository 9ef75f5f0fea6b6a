/*
 * Reads and writes key values of a profile (ini) file through the system's profile functions, and
 * each call goes to the file itself. Integers and booleans are stored as text: reads go through
 * ReadString and StrToIntDef, and writes go through WriteString. Every write, key deletion and
 * section erase ends in WriteOrFail, which turns a failed call into an exception.
 */
#include "vcl/inifiles.h"

#include <windows.h>

#include "vcl/exceptions.h"

std::string TIniFile::ReadString(const std::string& Section, const std::string& Ident,
                                 const std::string& Default) {
  char buffer[2048];
  // The buffer holds 2047 characters plus the terminator, so a longer value comes back cut short.
  // n counts the characters copied without the terminator, so the string is built from exactly
  // those characters.
  DWORD n = GetPrivateProfileStringA(Section.c_str(), Ident.c_str(), Default.c_str(), buffer,
                                     sizeof buffer, FFileName.c_str());
  return std::string(buffer, n);
}

int TIniFile::ReadInteger(const std::string& Section, const std::string& Ident, int Default) {
  // An empty default makes a missing key read as empty text, which is no number, so StrToIntDef
  // returns Default.
  std::string text = ReadString(Section, Ident, "");
  // A C-style prefix is rewritten to the "$" form, so "0x1F" becomes "$1F". A bare "0x" is too
  // short to match and is left as it is.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
    text.replace(0, 2, "$");
  return StrToIntDef(text, Default);
}

bool TIniFile::ReadBool(const std::string& Section, const std::string& Ident, bool Default) {
  // Any non-zero number reads as true, such as "2" or "-1".
  return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TIniFile::WriteOrFail(const char* Section, const char* Ident, const char* Value) {
  if (!WritePrivateProfileStringA(Section, Ident, Value, FFileName.c_str()))
    throw EIniFileException(Format("Unable to write to %s", FFileName.c_str()));
}

void TIniFile::WriteString(const std::string& Section, const std::string& Ident,
                           const std::string& Value) {
  WriteOrFail(Section.c_str(), Ident.c_str(), Value.c_str());
}

void TIniFile::WriteInteger(const std::string& Section, const std::string& Ident, int Value) {
  WriteString(Section, Ident, IntToStr(Value));
}

void TIniFile::WriteBool(const std::string& Section, const std::string& Ident, bool Value) {
  WriteString(Section, Ident, Value ? "1" : "0");
}

void TIniFile::DeleteKey(const std::string& Section, const std::string& Ident) {
  // A null value makes the profile function remove the key.
  WriteOrFail(Section.c_str(), Ident.c_str(), nullptr);
}

void TIniFile::EraseSection(const std::string& Section) {
  // A null key makes the profile function remove the whole section.
  WriteOrFail(Section.c_str(), nullptr, nullptr);
}
