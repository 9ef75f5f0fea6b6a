#include "search/guard_bytes.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "search/case_fold.h"
#include "search/utf8_text.h"

namespace search {
namespace {

// How often a byte is likely in a log line, roughly: the characters whose bytes score least
// are looked for first. Spaces, digits and the common letters of English score high, the second
// bytes of Cyrillic letters in between, rare letters low.
int Commonness(unsigned char byte) {
  if (byte == ' ' || (byte >= '0' && byte <= '9')) return 12;
  if (std::strchr("etaoinsrhl", byte) && byte != 0) return 10;
  if (std::strchr("dcumfpgwybv", byte) && byte != 0) return 6;
  if (byte >= 'a' && byte <= 'z') return 2; // k j x q z
  if (byte >= 'A' && byte <= 'Z') return 3;
  if (byte >= 0x80 && byte <= 0xBF) return 5;
  if (byte >= 0x80) return 8; // lead bytes: every character of a script shares a few
  return 7;                   // punctuation
}

// Every character below U+10000 that folds to another, as (its fold, the character), in
// order; made once. Case folding never leaves a plane, so a fold below U+10000 has its
// characters here.
const std::vector<std::pair<char32_t, char32_t>>& Unfoldings() {
  static const std::vector<std::pair<char32_t, char32_t>> pairs = [] {
    std::vector<std::pair<char32_t, char32_t>> list;
    for (char32_t code = 0; code < 0x10000; ++code) {
      if (code >= 0xD800 && code <= 0xDFFF) continue;
      if (const char32_t fold = FoldCase(code); fold != code) list.emplace_back(fold, code);
    }
    std::sort(list.begin(), list.end());
    return list;
  }();
  return pairs;
}

unsigned char LastByte(char32_t code) {
  char bytes[4];
  return static_cast<unsigned char>(bytes[EncodeUtf8(code, bytes) - 1]);
}

// For each character of the needle below U+10000, the last bytes of itself and, when the case
// does not count, of every character that folds to it.
std::map<char32_t, std::vector<unsigned char>> LastBytesOfVariants(std::string_view needle,
                                                                   bool case_sensitive) {
  std::map<char32_t, std::vector<unsigned char>> variants;
  const auto& unfoldings = Unfoldings();
  for (size_t pos = 0; pos < needle.size();) {
    const Utf8Char ch = DecodeUtf8(needle, pos);
    if (ch.length == 0) return {};
    pos += ch.length;
    if (ch.code >= 0x10000 || variants.count(ch.code)) continue;
    std::vector<unsigned char>& bytes = variants[ch.code];
    bytes.push_back(LastByte(ch.code));
    if (case_sensitive) continue;
    for (auto it = std::lower_bound(unfoldings.begin(), unfoldings.end(),
                                    std::pair<char32_t, char32_t>(ch.code, 0));
         it != unfoldings.end() && it->first == ch.code; ++it)
      bytes.push_back(LastByte(it->second));
  }
  return variants;
}

} // namespace

GuardBytes::GuardBytes(std::string_view needle, bool case_sensitive) {
  std::vector<std::pair<int, std::vector<unsigned char>>> scored;
  for (auto& [code, bytes] : LastBytesOfVariants(needle, case_sensitive)) {
    std::sort(bytes.begin(), bytes.end());
    bytes.erase(std::unique(bytes.begin(), bytes.end()), bytes.end());
    int score = 0;
    for (unsigned char byte : bytes)
      score += Commonness(byte);
    scored.emplace_back(score, std::move(bytes));
  }
  std::stable_sort(scored.begin(), scored.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [score, bytes] : scored)
    guards_.push_back(std::move(bytes));
}

bool GuardBytes::MayMatch(std::string_view line) const {
  if (line.empty()) return guards_.empty();
  const auto holds = [&](unsigned char byte) {
    return std::memchr(line.data(), byte, line.size()) != nullptr;
  };
  for (const std::vector<unsigned char>& bytes : guards_)
    if (std::none_of(bytes.begin(), bytes.end(), holds)) return false;
  return true;
}

} // namespace search
