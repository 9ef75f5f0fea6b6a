// A match in one line of UTF-8 text: bytes [begin, end), empty when begin == end.
#pragma once

#include <cstddef>
#include <ostream>

namespace search {

struct Match {
  size_t begin = 0;
  size_t end = 0;
  bool operator==(const Match&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Match& match) {
  return out << '[' << match.begin << ", " << match.end << ')';
}

} // namespace search
