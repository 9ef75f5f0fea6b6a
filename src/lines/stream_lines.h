// The lines of a stream (standard input, a pipe, a FIFO) as its bytes arrive, kept in memory in
// one buffer with a compact index of line starts. A last line without an end yet is shown as it
// is and grows as its bytes come. Reading never waits: the owner calls ReadAvailable() when the
// descriptor is readable (or at its end) and gets what arrived.
// Used from one thread; the descriptor stays the caller's, only made non-blocking.
#pragma once

#include <string>

#include "lines/line_offsets.h"
#include "lines/line_source.h"
#include "lines/line_splitter.h"

namespace lines {

class StreamLines : public LineSource {
public:
  // At most this many bytes are taken by one ReadAvailable(), so a fast writer does not keep
  // the caller from its other work; a descriptor with more is still readable afterwards.
  static constexpr size_t kMostPerRead = 1u << 20;

  // Throws std::runtime_error when the descriptor cannot be made non-blocking.
  explicit StreamLines(int fd);

  // Takes what the descriptor has now; true when lines were added or the last one grew.
  bool ReadAvailable();
  // True once the writer closed its end, or reading failed (then Error() says why).
  bool Ended() const { return ended_; }
  const std::string& Error() const { return error_; }

  size_t Count() const override;
  std::string Line(size_t index) const override;
  size_t LongestLine() const override { return longest_; }

  // Adds bytes as if read (what ReadAvailable() does with what it read).
  void Append(const char* data, size_t size);

private:
  int fd_;
  bool ended_ = false;
  std::string error_;
  std::string text_;
  LineOffsets starts_;
  LineSplitter splitter_;
  size_t longest_ = 0;
};

} // namespace lines
