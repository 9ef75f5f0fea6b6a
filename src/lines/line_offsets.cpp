#include "lines/line_offsets.h"

#include <cassert>

namespace lines {

void LineOffsets::Append(uint64_t start) {
  size_t index = distances_.size();
  if (index % kBlockLines == 0) block_starts_.push_back(start);
  uint64_t distance = start - block_starts_.back();
  if (distance >= kFar) {
    far_starts_.emplace(index, start);
    distance = kFar;
  }
  distances_.push_back(static_cast<uint32_t>(distance));
}

void LineOffsets::Clear() {
  // Swapped out, so the memory of a long text goes back.
  std::vector<uint64_t>().swap(block_starts_);
  std::vector<uint32_t>().swap(distances_);
  far_starts_.clear();
}

uint64_t LineOffsets::At(size_t index) const {
  assert(index < distances_.size());
  uint32_t distance = distances_[index];
  if (distance == kFar) return far_starts_.at(index);
  return block_starts_[index / kBlockLines] + distance;
}

size_t LineOffsets::MemoryBytes() const {
  return block_starts_.capacity() * sizeof(uint64_t) + distances_.capacity() * sizeof(uint32_t) +
         far_starts_.size() * (sizeof(size_t) + sizeof(uint64_t) + 4 * sizeof(void*));
}

} // namespace lines
