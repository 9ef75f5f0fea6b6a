/*
 * Parses and prints 32-bit integers and formats printf-style text into a std::string. TryStrToInt
 * skips leading spaces, chooses hexadecimal or decimal from the first character, and hands the
 * rest to ParseHex or ParseDecimal, each of which must use up every remaining byte. StrToInt and
 * StrToIntDef only decide what a failure becomes: an EConvertError or the given default.
 */
#include "vcl/sysutils.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Digits from i to the end, all of them: an empty run or a stray byte fails.
bool ParseHex(const std::string& s, size_t i, int& value) {
  if (i == s.size()) return false;
  uint64_t v = 0;
  for (; i < s.size(); ++i) {
    int d = HexDigit(s[i]);
    if (d < 0) return false;
    v = v * 16 + d;
    if (v > 0xFFFFFFFFu) return false;
  }
  // The bits are read as two's complement, so "$FFFFFFFF" gives -1 and "$80000000" gives
  // -2147483648.
  value = static_cast<int32_t>(static_cast<uint32_t>(v));
  return true;
}

bool ParseDecimal(const std::string& s, size_t i, bool negative, int& value) {
  if (i == s.size()) return false;
  // The negative limit is one higher because -2147483648 fits in an int but +2147483648 does not;
  // the 64-bit negation below then reaches INT_MIN without int overflow.
  const uint64_t limit = negative ? 2147483648u : 2147483647u;
  uint64_t v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
    if (v > limit) return false;
  }
  value = negative ? static_cast<int>(-static_cast<int64_t>(v)) : static_cast<int>(v);
  return true;
}

} // namespace

std::string Format(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  va_list again;
  va_copy(again, args);
  // This first pass only measures, with a null buffer. It uses up args, so the second pass writes
  // from the copy.
  int n = std::vsnprintf(nullptr, 0, fmt, args);
  va_end(args);
  std::string out;
  if (n > 0) {
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), fmt, again);
    out.assign(buf.data(), static_cast<size_t>(n));
  }
  va_end(again);
  return out;
}

bool TryStrToInt(const std::string& s, int& value) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ')
    ++i;
  if (i == s.size()) return false;
  switch (s[i]) {
  case '$':
  case 'x':
  case 'X':
    return ParseHex(s, i + 1, value);
  case '+':
    return ParseDecimal(s, i + 1, false, value);
  case '-':
    return ParseDecimal(s, i + 1, true, value);
  // A lone leading 0 falls through to decimal, so "010" reads as ten.
  case '0':
    if (i + 1 < s.size() && (s[i + 1] == 'x' || s[i + 1] == 'X')) return ParseHex(s, i + 2, value);
    break;
  }
  return ParseDecimal(s, i, false, value);
}

int StrToInt(const std::string& s) {
  int value = 0;
  if (!TryStrToInt(s, value)) throw EConvertError("'" + s + "' is not a valid integer value");
  return value;
}

int StrToIntDef(const std::string& s, int def) {
  int value = 0;
  return TryStrToInt(s, value) ? value : def;
}

std::string IntToStr(int value) {
  return std::to_string(value);
}
