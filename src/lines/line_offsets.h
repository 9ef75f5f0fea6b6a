// The starts of a text's lines, kept compactly: a full position for every block of lines and,
// for each line, its distance from its block's position in four bytes. A line so long that a
// distance does not fit (4 GiB from its block's first line) keeps its position in a side table.
// Both grow in small pieces of memory (deques), never by moving what they hold: no doubled
// capacity, no pause to copy a long index. Not thread-safe: its owner guards it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>

namespace lines {

class LineOffsets {
public:
  void Append(uint64_t start) { Append(&start, 1); }
  // Starts in order, after those there are.
  void Append(const uint64_t* starts, size_t count);
  void Clear();
  size_t Size() const { return distances_.size(); }
  uint64_t At(size_t index) const;
  // Bytes of memory held, for the ones who measure it.
  size_t MemoryBytes() const;

private:
  static constexpr size_t kBlockLines = 64;
  static constexpr uint32_t kFar = UINT32_MAX;
  std::deque<uint64_t> block_starts_;
  std::deque<uint32_t> distances_;
  std::map<size_t, uint64_t> far_starts_;
};

} // namespace lines
