// Lines that a TAnsiView shows without holding them: a file read on demand, input that streams
// in. The viewer asks only for the lines it draws, measures or copies, and learns of new lines
// when it is told (TAnsiView::SourceGrew, SourceRestarted); between those calls the count it
// knows stays put.
#pragma once

#include <cstdint>
#include <string>

class TAnsiLineSource {
public:
  virtual ~TAnsiLineSource() = default;
  // How many lines there are now.
  virtual int64_t LineCount() = 0;
  // Line Index (0-based, below the count last given) as stored bytes, without its line end.
  virtual std::string Line(int64_t Index) = 0;
  // An upper bound of the longest line's length in bytes, when the source knows one without
  // reading every line; -1 when it does not. With a bound the viewer measures no line to find
  // its horizontal range, only the lines it draws, which may widen it further.
  virtual int64_t LongestLine() { return -1; }
};
