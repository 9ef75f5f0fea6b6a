/*
 * Keeps an ini file as a list of lines, each holding its text and its own line end, and answers
 * every lookup by scanning those lines with small parsers for section headers and key=value pairs.
 * Parse splits the bytes at each '\n' and Serialize joins text and end again, so an unchanged file
 * comes back byte for byte. FindSection, SectionEnd and FindKey return line indices that Get, Set
 * and the Remove methods work from. A section runs from its header up to the next line that reads
 * as a header. Edits insert or erase whole lines.
 */
#include "win32/kernel/profile_file.h"

#include "win32/kernel/ansi_case.h"

namespace win32 {
namespace {

constexpr size_t npos = std::string::npos;

// Only spaces and tabs count as blanks here, so a CR left inside a line's text is kept.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
    s.remove_suffix(1);
  return s;
}

// The name runs to the first ']' and anything after it is ignored, so "[Main] ; note" names Main.
// A '[' line without ']' is neither a header nor a key line.
std::optional<std::string_view> SectionOf(std::string_view line) {
  line = Trim(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  size_t close = line.find(']');
  if (close == npos) return std::nullopt;
  return Trim(line.substr(1, close - 1));
}

struct KeyValue {
  std::string_view key, value;
};

// The key ends at the first '=', so a value may itself hold '=': "a = b=c" gives key "a" and value
// "b=c".
std::optional<KeyValue> KeyValueOf(std::string_view line) {
  std::string_view trimmed = Trim(line);
  if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '[') return std::nullopt;
  size_t eq = trimmed.find('=');
  if (eq == npos) return std::nullopt;
  return KeyValue{Trim(trimmed.substr(0, eq)), Trim(trimmed.substr(eq + 1))};
}

// One pair of enclosing quotes is not part of the value.
std::string_view Unquote(std::string_view v) {
  // The quotes must match and there must be two of them: "\"\"" gives an empty value, while a lone
  // quote or 'x" stays as it is.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

bool HasLineBreak(std::string_view s) {
  return s.find_first_of("\r\n") != std::string_view::npos;
}

} // namespace

bool ProfileFile::CanHoldSection(std::string_view section) {
  return !HasLineBreak(section) && section.find(']') == npos;
}

bool ProfileFile::CanHoldValue(std::string_view value) {
  return !HasLineBreak(value);
}

// '=' and line breaks are looked for in the key as given, but its first character is checked after
// trimming, because reading trims blanks before it looks at the start of a line.
bool ProfileFile::CanHoldKey(std::string_view key) {
  std::string_view trimmed = Trim(key);
  return !HasLineBreak(key) && key.find('=') == npos &&
         (trimmed.empty() || (trimmed.front() != ';' && trimmed.front() != '['));
}

// An empty text gives no lines, and newline_ then stays "\r\n". A last line without '\n' keeps an
// empty end.
ProfileFile ProfileFile::Parse(std::string_view text) {
  ProfileFile file;
  bool style_known = false;
  while (!text.empty()) {
    size_t nl = text.find('\n');
    Line line;
    if (nl == npos) {
      line.text = std::string(text);
      text = {};
    } else {
      // Only a CR right before the '\n' belongs to the end: "a\r\r\n" gives text "a\r" and end
      // "\r\n".
      size_t body = (nl > 0 && text[nl - 1] == '\r') ? nl - 1 : nl;
      line.text = std::string(text.substr(0, body));
      line.end = std::string(text.substr(body, nl + 1 - body));
      text.remove_prefix(nl + 1);
      if (!style_known) file.newline_ = line.end;
      style_known = true;
    }
    file.lines_.push_back(std::move(line));
  }
  return file;
}

std::string ProfileFile::Serialize() const {
  std::string out;
  for (const Line& line : lines_)
    out += line.text + line.end;
  return out;
}

// The first header with the name wins, so the keys of a later section with the same name are never
// found.
size_t ProfileFile::FindSection(std::string_view section) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    auto name = SectionOf(lines_[i].text);
    if (name && EqualsIgnoringAnsiCase(*name, Trim(section))) return i;
  }
  return npos;
}

// Lines before the first header belong to no section. For the last section the result is
// lines_.size().
size_t ProfileFile::SectionEnd(size_t header) const {
  size_t i = header + 1;
  while (i < lines_.size() && !SectionOf(lines_[i].text))
    ++i;
  return i;
}

size_t ProfileFile::FindKey(size_t header, std::string_view key) const {
  size_t end = SectionEnd(header);
  for (size_t i = header + 1; i < end; ++i) {
    auto kv = KeyValueOf(lines_[i].text);
    if (kv && EqualsIgnoringAnsiCase(kv->key, Trim(key))) return i;
  }
  return npos;
}

std::optional<std::string> ProfileFile::Get(std::string_view section, std::string_view key) const {
  size_t header = FindSection(section);
  if (header == npos) return std::nullopt;
  size_t at = FindKey(header, key);
  if (at == npos) return std::nullopt;
  // KeyValueOf cannot fail here, because FindKey matched this very line.
  return std::string(Unquote(KeyValueOf(lines_[at].text)->value));
}

// Lists every header in file order, duplicates and empty "[]" names included.
std::vector<std::string> ProfileFile::SectionNames() const {
  std::vector<std::string> names;
  for (const Line& line : lines_)
    if (auto name = SectionOf(line.text)) names.emplace_back(*name);
  return names;
}

std::vector<std::string> ProfileFile::KeyNames(std::string_view section) const {
  std::vector<std::string> names;
  size_t header = FindSection(section);
  if (header == npos) return names;
  size_t end = SectionEnd(header);
  for (size_t i = header + 1; i < end; ++i)
    if (auto kv = KeyValueOf(lines_[i].text)) names.emplace_back(kv->key);
  return names;
}

void ProfileFile::InsertLine(size_t at, std::string text) {
  // The line before a new one needs its own line end. After a CR that ends its text it must
  // be CR LF, or that CR would read back as part of the line end.
  if (at > 0 && lines_[at - 1].end.empty())
    lines_[at - 1].end = lines_[at - 1].text.ends_with('\r') ? "\r\n" : newline_;
  // A new line always gets newline_ as its end, so after an insert at the end the file ends with a
  // line break.
  lines_.insert(lines_.begin() + ptrdiff_t(at), Line{std::move(text), newline_});
}

void ProfileFile::Set(std::string_view section, std::string_view key, std::string_view value) {
  std::string text(value);
  // Reading trims blanks and takes off a pair of quotes: such a value goes in quotes.
  if (Trim(value) != value || Unquote(value) != value) text = '"' + text + '"';
  std::string entry = std::string(Trim(key)) + "=" + text;
  size_t header = FindSection(section);
  // A missing section goes at the end of the file: its header first, then the entry.
  if (header == npos) {
    std::string header_line = "[";
    header_line.append(Trim(section)).push_back(']');
    InsertLine(lines_.size(), std::move(header_line));
    InsertLine(lines_.size(), std::move(entry));
    return;
  }
  size_t at = FindKey(header, key);
  if (at != npos) {
    // Keep the key as the file spells it.
    std::string_view old_key = KeyValueOf(lines_[at].text)->key;
    lines_[at].text = std::string(old_key) + "=" + text;
    return;
  }
  // New keys go after the section's last non-blank line, before any gap to the next one.
  size_t end = SectionEnd(header);
  // With the header at 0, "a=1" at 1, a blank at 2 and "[Next]" at 3, SectionEnd gives 3, the
  // blank steps it back to 2, and the entry is inserted at 2.
  while (end > header + 1 && Trim(lines_[end - 1].text).empty())
    --end;
  InsertLine(end, std::move(entry));
}

void ProfileFile::RemoveKey(std::string_view section, std::string_view key) {
  size_t header = FindSection(section);
  if (header == npos) return;
  size_t at = FindKey(header, key);
  // Only the first line with the key is removed; any later duplicate then becomes visible to Get.
  if (at != npos) lines_.erase(lines_.begin() + ptrdiff_t(at));
}

void ProfileFile::RemoveSection(std::string_view section) {
  size_t header = FindSection(section);
  if (header == npos) return;
  // Comments and blank lines up to the next header go with the section.
  lines_.erase(lines_.begin() + ptrdiff_t(header), lines_.begin() + ptrdiff_t(SectionEnd(header)));
}

} // namespace win32
