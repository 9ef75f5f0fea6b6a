// The plain way to split a text into lines, to hold the line readers to: a line ends at CR LF,
// LF or CR, and a last line without an end is a line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lines/line_source.h"

namespace lines_test {

inline std::vector<std::string> ReferenceSplit(std::string_view text) {
  std::vector<std::string> result;
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c != '\r' && c != '\n') {
      line += c;
      continue;
    }
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    result.push_back(line);
    line.clear();
  }
  if (!line.empty()) result.push_back(line);
  return result;
}

inline std::vector<std::string> AllLines(const lines::LineSource& source) {
  std::vector<std::string> result;
  for (size_t i = 0, count = source.Count(); i < count; ++i)
    result.push_back(source.Line(i));
  return result;
}

} // namespace lines_test
