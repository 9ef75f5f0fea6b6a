/*
 * Formats a time as local ISO 8601 with its UTC offset, and parses such texts back. The parser
 * also accepts a date alone, a time without seconds, or a time with no offset. Digits and Offset
 * read its fixed-width fields.
 */
#include "journal/clock.h"

#include <cstdio>

namespace journal {
namespace {

// Takes exactly `count` digits from `at`; a text too short, or any non-digit, fails.
bool Digits(const std::string& text, size_t at, size_t count, int& value) {
  if (at + count > text.size()) return false;
  value = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

// "Z", "+hh:mm", "-hh:mm" or "+hhmm" from `at` to the end, as seconds east of UTC.
bool Offset(const std::string& text, size_t at, long& seconds) {
  if (text.compare(at, std::string::npos, "Z") == 0) return seconds = 0, true;
  if (at >= text.size() || (text[at] != '+' && text[at] != '-')) return false;
  int hours, minutes;
  // The colon form applies only when exactly six characters remain, so "+03:00" has its minutes at
  // +4 and "+0300" at +3.
  const bool colon = text.size() == at + 6 && text[at + 3] == ':';
  if (!Digits(text, at + 1, 2, hours) || !Digits(text, at + (colon ? 4 : 3), 2, minutes) ||
      text.size() != at + (colon ? 6 : 5) || hours > 23 || minutes > 59)
    return false;
  // For "-05:30": (5·60+30)·60 = 19800, negated to -19800.
  seconds = (hours * 60L + minutes) * 60 * (text[at] == '-' ? -1 : 1);
  return true;
}

} // namespace

std::string IsoTime(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[64];
  // tm_gmtoff is in seconds east of UTC; its minutes are split into hours and minutes, so -330
  // prints as "-05:30".
  const int offset = int(local.tm_gmtoff / 60);
  const int magnitude = offset < 0 ? -offset : offset;
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                offset < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
  return text;
}

std::string IsoNow() {
  return IsoTime(std::time(nullptr));
}

std::optional<std::time_t> ParseIsoTime(const std::string& text) {
  std::tm parts{};
  if (!Digits(text, 0, 4, parts.tm_year) || text.size() < 10 || text[4] != '-' ||
      !Digits(text, 5, 2, parts.tm_mon) || text[7] != '-' || !Digits(text, 8, 2, parts.tm_mday))
    return std::nullopt;
  size_t at = 10;
  if (at < text.size() && (text[at] == 'T' || text[at] == ' ')) {
    if (!Digits(text, at + 1, 2, parts.tm_hour) || text.size() < at + 6 || text[at + 3] != ':' ||
        !Digits(text, at + 4, 2, parts.tm_min))
      return std::nullopt;
    at += 6;
    if (at < text.size() && text[at] == ':') {
      if (!Digits(text, at + 1, 2, parts.tm_sec)) return std::nullopt;
      at += 3;
    }
  }
  if (parts.tm_mon < 1 || parts.tm_mon > 12 || parts.tm_mday < 1 || parts.tm_mday > 31 ||
      parts.tm_hour > 23 || parts.tm_min > 59 || parts.tm_sec > 60)
    return std::nullopt;
  // The year and month were read as written and are moved to struct tm's bases here.
  parts.tm_year -= 1900;
  parts.tm_mon -= 1;
  if (at == text.size()) {
    // With no offset the fields are local time, and -1 lets mktime decide whether daylight saving
    // applies.
    parts.tm_isdst = -1;
    return std::mktime(&parts);
  }
  long offset;
  if (!Offset(text, at, offset)) return std::nullopt;
  // timegm reads the fields as UTC, and subtracting the offset gives the instant, so 10:00+03:00
  // becomes 07:00 UTC.
  return timegm(&parts) - offset;
}

} // namespace journal
