/*
 * Reads a registry hive from the text of an exported .reg file into a map from key path to that
 * key's values, and works out where each root's hive file lives. LogicalLines joins hex lists
 * continued with '\'. Parse walks those lines, keeping a pointer to the current key's value map,
 * and ParseData turns each right-hand side into a type and raw bytes. Key paths are kept relative
 * to the root, with empty parts dropped and each byte passed through FoldAnsiCase, and value names
 * are folded the same way, so HasKey and FindValue fold their arguments before comparing.
 */
#include "win32/kernel/registry_hive.h"

#include <mutex>
#include <optional>
#include <unistd.h>
#include <vector>

#include "win32/kernel/ansi_case.h"
#include "win32/kernel/user_folders.h"

namespace win32 {
namespace {

std::string Fold(std::string_view s) {
  std::string out(s);
  // The cast to unsigned char keeps bytes above 0x7f from reaching FoldAnsiCase as negative
  // values.
  for (char& c : out)
    c = char(FoldAnsiCase(static_cast<unsigned char>(c)));
  return out;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
    s.remove_prefix(1);
  // A trailing '\r' is removed as well: lines are cut at '\n' only, so a CR LF file leaves a CR at
  // each line's end.
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// Reads a quoted string at the start of s ("..." with \\ and \" escapes) and moves s past
// it; nullopt when it is not one.
std::optional<std::string> TakeQuoted(std::string_view& s) {
  if (s.empty() || s.front() != '"') return std::nullopt;
  std::string out;
  size_t i = 1;
  for (; i < s.size() && s[i] != '"'; ++i) {
    // A backslash escapes only '\' or '"'. Before any other character it is kept, so "C:\dir"
    // reads as C:\dir.
    if (s[i] == '\\' && i + 1 < s.size() && (s[i + 1] == '\\' || s[i + 1] == '"')) ++i;
    out += s[i];
  }
  if (i >= s.size()) return std::nullopt; // no closing quote
  s.remove_prefix(i + 1);
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<uint32_t> ParseHexNumber(std::string_view s, size_t max_digits) {
  // max_digits bounds the length, so at most 8 digits never overflow uint32_t. Blanks, signs and
  // prefixes are all rejected.
  if (s.empty() || s.size() > max_digits) return std::nullopt;
  uint32_t v = 0;
  for (char c : s) {
    int d = HexDigit(c);
    if (d < 0) return std::nullopt;
    v = v * 16 + uint32_t(d);
  }
  return v;
}

// "01,ff, 2a" -> bytes; an empty list is an empty value.
std::optional<std::string> ParseHexBytes(std::string_view s) {
  std::string out;
  s = Trim(s);
  while (!s.empty()) {
    size_t comma = s.find(',');
    std::string_view item = Trim(s.substr(0, comma));
    // Each item must be one or two hex digits, so "1,,2" fails on its empty item. "01,ff, 2a"
    // gives three bytes.
    auto byte = ParseHexNumber(item, 2);
    if (!byte) return std::nullopt;
    out += char(*byte);
    if (comma == std::string_view::npos) break;
    s.remove_prefix(comma + 1);
    if (Trim(s).empty()) return std::nullopt; // trailing comma
  }
  return out;
}

std::optional<RegistryValue> ParseData(std::string_view s) {
  s = Trim(s);
  if (!s.empty() && s.front() == '"') {
    auto text = TakeQuoted(s);
    if (!text || !Trim(s).empty()) return std::nullopt;
    // The stored data ends with a NUL: "\"ab\"" gives three bytes. Text after the closing quote
    // makes the whole line invalid.
    return RegistryValue{REG_SZ, *text + '\0'};
  }
  if (s.substr(0, 6) == "dword:") {
    auto v = ParseHexNumber(s.substr(6), 8);
    if (!v) return std::nullopt;
    std::string bytes(4, '\0');
    // The bytes are stored low byte first: "dword:00000102" gives 02 01 00 00. Fewer digits are
    // accepted too, so "dword:1" is 1.
    for (int i = 0; i < 4; ++i)
      bytes[size_t(i)] = char((*v >> (8 * i)) & 0xff);
    return RegistryValue{REG_DWORD, bytes};
  }
  if (s.substr(0, 3) == "hex") {
    s.remove_prefix(3);
    DWORD type = REG_BINARY;
    if (!s.empty() && s.front() == '(') {
      size_t close = s.find(')');
      if (close == std::string_view::npos) return std::nullopt;
      // "hex(7):" takes 7 as the type; plain "hex:" stays REG_BINARY.
      auto t = ParseHexNumber(s.substr(1, close - 1), 8);
      if (!t) return std::nullopt;
      type = *t;
      s.remove_prefix(close + 1);
    }
    if (s.empty() || s.front() != ':') return std::nullopt;
    auto bytes = ParseHexBytes(s.substr(1));
    if (!bytes) return std::nullopt;
    return RegistryValue{type, *bytes};
  }
  return std::nullopt;
}

// Splits the text into logical lines: a hex list may go on over lines ending in '\'.
std::vector<std::string> LogicalLines(std::string_view text) {
  std::vector<std::string> lines;
  std::string pending;
  bool continuing = false;
  // Whether pending holds "=hex": once found it stays, so each piece is searched once, with
  // the three bytes before it for a "=hex" across the join (a long name over many continued
  // lines would otherwise be searched again at every line).
  bool hex = false;
  while (!text.empty()) {
    size_t nl = text.find('\n');
    std::string_view raw = text.substr(0, nl);
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    std::string_view line = Trim(raw);
    size_t from = 0;
    if (continuing) {
      // Up to three earlier bytes are searched again, so a "=hex" split across the join is still
      // found.
      from = pending.size() < 3 ? 0 : pending.size() - 3;
      pending.append(line);
    } else {
      pending.assign(line);
      hex = false;
    }
    if (!hex) hex = pending.find("=hex", from) != std::string::npos;
    // Only a hex value line goes on to the next line: a '\' at the end of a header or of a string
    // value ends the line.
    continuing = !pending.empty() && pending.back() == '\\' && pending.front() != '[' && hex;
    if (continuing) {
      pending.pop_back();
      continue;
    }
    lines.push_back(std::move(pending));
    pending.clear();
  }
  // Input that ends on a continued line still yields the joined line, without its '\'.
  if (!pending.empty()) lines.push_back(std::move(pending));
  return lines;
}

// Guards g_overrides, which SetRegistryHive and RegistryHivePath may reach from any thread.
std::mutex g_paths_mutex;
std::map<HKEY, std::string> g_overrides;

// Beside the program in a build tree; in an installed tree the program is in bin/ and the
// hive in share/anketa/ under the same prefix.
std::string MachineHivePath() {
  std::string folder = ExecutableFolder();
  std::string beside = folder + "/machine.reg";
  if (access(beside.c_str(), F_OK) == 0) return beside;
  size_t slash = folder.rfind('/');
  // "/usr/bin" gives "/usr/share/anketa/machine.reg"; a folder with no '/' gives
  // "./share/anketa/machine.reg".
  std::string prefix = slash == std::string::npos ? "." : folder.substr(0, slash);
  return prefix + "/share/anketa/machine.reg";
}

} // namespace

std::string RegistryHive::NormalizePath(std::string_view path) {
  std::string out;
  // "\Software\\Foo\" gives software\foo once folded: empty parts from leading, doubled or
  // trailing separators are dropped.
  while (!path.empty()) {
    size_t sep = path.find('\\');
    std::string_view part = path.substr(0, sep);
    if (!part.empty()) {
      if (!out.empty()) out += '\\';
      out += Fold(part);
    }
    if (sep == std::string_view::npos) break;
    path.remove_prefix(sep + 1);
  }
  return out;
}

RegistryHive RegistryHive::Parse(std::string_view text, std::string_view root_name) {
  RegistryHive hive;
  std::map<std::string, RegistryValue>* current = nullptr;
  for (const std::string& line_text : LogicalLines(text)) {
    std::string_view line = line_text;
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      current = nullptr;
      // Deletion headers ("[-...]"), "[]" and headers with text after ']' are skipped, and current
      // stays null, so their value lines are dropped too.
      if (line.back() != ']' || line.size() < 3 || line[1] == '-') continue;
      std::string path = NormalizePath(line.substr(1, line.size() - 2));
      std::string root = Fold(root_name);
      // A header naming the root itself maps to the key "". A header under another root leaves
      // current null, so its values are ignored.
      if (path == root)
        current = &hive.keys_[""];
      else if (path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
               path[root.size()] == '\\')
        current = &hive.keys_[path.substr(root.size() + 1)];
      continue;
    }
    if (!current) continue;
    std::string name;
    // '@' is the default value, stored under the empty name.
    if (line.front() == '@') {
      line.remove_prefix(1);
    } else {
      auto quoted = TakeQuoted(line);
      if (!quoted) continue;
      name = Fold(*quoted);
    }
    line = Trim(line);
    if (line.empty() || line.front() != '=') continue;
    // A later line for the same name replaces the earlier one. A value that ParseData rejects is
    // dropped without error.
    if (auto value = ParseData(line.substr(1))) (*current)[name] = std::move(*value);
  }
  return hive;
}

bool RegistryHive::HasKey(std::string_view path) const {
  std::string key = NormalizePath(path);
  // The root (empty path) always exists. A key also exists when only its subkeys appear: with only
  // "a\b" stored, HasKey("a") finds "a\b" as the first entry at or after "a\". The '\' keeps "ab"
  // from matching "a".
  if (key.empty() || keys_.count(key)) return true;
  auto below = keys_.lower_bound(key + '\\');
  return below != keys_.end() && below->first.compare(0, key.size() + 1, key + '\\') == 0;
}

const RegistryValue* RegistryHive::FindValue(std::string_view path, std::string_view name) const {
  auto key = keys_.find(NormalizePath(path));
  if (key == keys_.end()) return nullptr;
  auto value = key->second.find(Fold(name));
  // The pointer stays valid only while this hive lives and keys_ is not changed.
  return value == key->second.end() ? nullptr : &value->second;
}

void SetRegistryHive(HKEY root, std::string path) {
  std::lock_guard<std::mutex> lock(g_paths_mutex);
  // An empty path removes the override, so RegistryHivePath falls back to the root's default
  // place.
  if (path.empty())
    g_overrides.erase(root);
  else
    g_overrides[root] = std::move(path);
}

std::string RegistryHivePath(HKEY root) {
  {
    std::lock_guard<std::mutex> lock(g_paths_mutex);
    auto it = g_overrides.find(root);
    // The lock is released before MachineHivePath touches the file system.
    if (it != g_overrides.end()) return it->second;
  }
  if (root == HKEY_LOCAL_MACHINE) return MachineHivePath();
  if (root == HKEY_CURRENT_USER) return XdgFolder("XDG_CONFIG_HOME", ".config") + "/anketa/user.reg";
  // Roots other than these two have no hive file and get "".
  return "";
}

} // namespace win32
