// A line's case-folded copy, for a case-insensitive plain search: folded once, searched with
// a plain substring search, and its matches mapped back to the bytes of the line.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace search {

class CaseFolder {
public:
  CaseFolder();

  // The folded text, valid until the next call. A byte that starts no valid sequence is kept.
  std::string_view Fold(std::string_view text);
  // Where a byte of the folded text came from in the last text folded (a character boundary
  // maps to one), and back.
  size_t Original(size_t folded_pos) const;
  size_t Folded(size_t original_pos) const;

private:
  size_t FoldOne(std::string_view text, size_t pos);
  void TrackOrigins(size_t folded_size);

  const std::array<char32_t, 0x800>& two_byte_folds_;
  std::unique_ptr<char[]> buffer_; // the folded text, never shrunk
  size_t capacity_ = 0;
  size_t size_ = 0;
  size_t original_size_ = 0;
  // The original byte of each folded byte, kept only once a fold changed a length.
  std::vector<size_t> origins_;
  bool tracking_ = false;
};

} // namespace search
