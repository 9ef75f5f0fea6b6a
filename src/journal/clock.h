// Times as the journal stores them: ISO 8601, local time with its UTC offset, to the second.
#pragma once

#include <ctime>
#include <optional>
#include <string>

namespace journal {

// "2024-05-01T10:23:45+03:00".
std::string IsoTime(std::time_t when);
std::string IsoNow();

// Seconds since the epoch of a stored time, or of a date or time given on the command line:
// "2024-05-01" (local midnight), "2024-05-01T10:23[:45]" (local), either with "Z" or
// "+hh:mm"/"-hh:mm" after it. Nothing when the text is none of these.
std::optional<std::time_t> ParseIsoTime(const std::string& text);

} // namespace journal
