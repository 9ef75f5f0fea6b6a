#include "lines/line_offsets.h"

#include <cassert>

namespace lines {

void LineOffsets::Append(const uint64_t* starts, size_t count) {
  size_t index = distances_.size();
  uint64_t block = block_starts_.empty() ? 0 : block_starts_.back();
  for (const uint64_t* start = starts; start != starts + count; ++start, ++index) {
    if (index % kBlockLines == 0) block_starts_.push_back(block = *start);
    uint64_t distance = *start - block;
    if (distance >= kFar) {
      far_starts_.emplace(index, *start);
      distance = kFar;
    }
    distances_.push_back(static_cast<uint32_t>(distance));
  }
}

void LineOffsets::Clear() {
  // Swapped out, so the memory of a long text goes back.
  std::deque<uint64_t>().swap(block_starts_);
  std::deque<uint32_t>().swap(distances_);
  far_starts_.clear();
}

uint64_t LineOffsets::At(size_t index) const {
  assert(index < distances_.size());
  uint32_t distance = distances_[index];
  if (distance == kFar) return far_starts_.at(index);
  return block_starts_[index / kBlockLines] + distance;
}

// A deque holds its items in pieces of 512 bytes (or one item, when larger), each named in its
// map by a pointer.
template <typename T> static size_t DequeBytes(const std::deque<T>& items) {
  size_t piece = sizeof(T) < 512 ? 512 / sizeof(T) : 1;
  size_t pieces = items.size() / piece + 1;
  return pieces * (piece * sizeof(T) + sizeof(void*));
}

size_t LineOffsets::MemoryBytes() const {
  return DequeBytes(block_starts_) + DequeBytes(distances_) +
         far_starts_.size() * (sizeof(size_t) + sizeof(uint64_t) + 4 * sizeof(void*));
}

} // namespace lines
