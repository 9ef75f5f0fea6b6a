// A run of consecutive lines read at once into one buffer: line N's text (without its end) is
// a view of that buffer, valid until the block is read again or goes away.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lines {

class LineBlock {
public:
  // True when line `index` is in the block.
  bool Holds(size_t index) const { return index >= first_ && index - first_ < spans_.size(); }
  std::string_view At(size_t index) const {
    const Span& span = spans_[index - first_];
    return {bytes_.data() + span.offset, span.size};
  }
  size_t First() const { return first_; }
  size_t Size() const { return spans_.size(); }
  // Where line `index` starts in the buffer.
  size_t Offset(size_t index) const { return spans_[index - first_].offset; }
  // The line a byte of the buffer belongs to: the last one that starts at or before it (the
  // first line, for a byte before it).
  size_t LineAt(size_t offset) const {
    const auto after =
        std::upper_bound(spans_.begin(), spans_.end(), offset,
                         [](size_t at, const Span& span) { return at < span.offset; });
    return first_ + (after == spans_.begin() ? 0 : static_cast<size_t>(after - spans_.begin()) - 1);
  }

  // For the sources that fill it: starts it again at line `first`, then adds lines in order.
  void Reset(size_t first) {
    first_ = first;
    spans_.clear();
    bytes_.clear();
  }
  // Room for `size` more bytes at the end of the buffer, to be read into and then kept by
  // Keep (the buffer may move, so this comes before any Add of a line inside it).
  char* Grow(size_t size) {
    bytes_.resize(bytes_.size() + size);
    return bytes_.data() + bytes_.size() - size;
  }
  void Shrink(size_t size) { bytes_.resize(size); }
  size_t Bytes() const { return bytes_.size(); }
  const char* Data() const { return bytes_.data(); }
  // A line that is `size` bytes from `offset` in the buffer.
  void Add(size_t offset, size_t size) { spans_.push_back({offset, size}); }
  // Leaves out the first `size` bytes of line `index` (a mark that is no part of its text).
  void DropFront(size_t index, size_t size) {
    Span& span = spans_[index - first_];
    size = span.size < size ? span.size : size;
    span.offset += size;
    span.size -= size;
  }
  // A line given as text, copied to the end of the buffer.
  void Append(std::string_view text) {
    const size_t offset = bytes_.size();
    bytes_.append(text);
    Add(offset, text.size());
  }

private:
  struct Span {
    size_t offset;
    size_t size;
  };
  size_t first_ = 0;
  std::vector<Span> spans_;
  std::string bytes_;
};

} // namespace lines
