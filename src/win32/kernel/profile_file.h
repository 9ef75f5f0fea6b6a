// An ini file kept as its lines, so that a rewrite changes only what was asked and keeps
// comments, blank lines, unknown lines and line ends.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win32 {

class ProfileFile {
public:
  static ProfileFile Parse(std::string_view text);
  std::string Serialize() const;

  // Sections and keys match without regard to case; the first match wins.
  std::optional<std::string> Get(std::string_view section, std::string_view key) const;
  std::vector<std::string> SectionNames() const;
  std::vector<std::string> KeyNames(std::string_view section) const;

  // Whether a name or value can be written so that it reads back: no line break in any, no
  // ']' in a section name; a key holds no '=' and does not start (after blanks) like a
  // comment or a section header.
  static bool CanHoldSection(std::string_view section);
  static bool CanHoldKey(std::string_view key);
  static bool CanHoldValue(std::string_view value);

  // Creates the section and key when missing. A value that reading would change (blanks at
  // either end, a pair of enclosing quotes) is written in double quotes, so it reads back as
  // given.
  void Set(std::string_view section, std::string_view key, std::string_view value);
  void RemoveKey(std::string_view section, std::string_view key);
  void RemoveSection(std::string_view section);

private:
  struct Line {
    std::string text;
    std::string end; // "\r\n", "\n" or "" on a last line without one
  };
  // Index of the section header, or npos.
  size_t FindSection(std::string_view section) const;
  // One past the last line of the section that starts at header.
  size_t SectionEnd(size_t header) const;
  size_t FindKey(size_t header, std::string_view key) const;
  void InsertLine(size_t at, std::string text);

  std::vector<Line> lines_;
  std::string newline_ = "\r\n"; // for lines we add: the file's own style when it has one
};

} // namespace win32
