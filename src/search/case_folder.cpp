#include "search/case_folder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "search/case_fold.h"
#include "search/utf8_text.h"

namespace search {
namespace {

constexpr uint64_t kHighBits = 0x8080808080808080;

// Eight ASCII bytes with their capitals made small, by adding 0x20 where a byte lies in
// 'A'..'Z' (each byte is below 0x80, so no sum carries into the next).
uint64_t FoldAsciiWord(uint64_t word) {
  constexpr uint64_t kOnes = 0x0101010101010101;
  const uint64_t from_a = word + kOnes * (0x80 - 'A');
  const uint64_t past_z = word + kOnes * (0x80 - 'Z' - 1);
  return word | ((from_a & ~past_z & kHighBits) >> 2);
}

// The folds of the code points below U+0800 (ASCII, Latin, Greek, Cyrillic), made once.
const std::array<char32_t, 0x800>& TwoByteFolds() {
  static const std::array<char32_t, 0x800> folds = [] {
    std::array<char32_t, 0x800> table{};
    for (char32_t code = 0; code < table.size(); ++code)
      table[code] = FoldCase(code);
    return table;
  }();
  return folds;
}

} // namespace

CaseFolder::CaseFolder() : two_byte_folds_(TwoByteFolds()) {}

std::string_view CaseFolder::Fold(std::string_view text) {
  original_size_ = text.size();
  tracking_ = false;
  origins_.clear();
  // A fold can grow a character from two bytes to three, never more.
  const size_t most = text.size() + text.size() / 2 + 4;
  if (most > capacity_) buffer_.reset(new char[capacity_ = most]);
  size_ = 0;
  for (size_t pos = 0; pos < text.size();) {
    uint64_t word;
    if (!tracking_ && text.size() - pos >= 8 &&
        (std::memcpy(&word, text.data() + pos, 8), (word & kHighBits) == 0)) {
      word = FoldAsciiWord(word);
      std::memcpy(buffer_.get() + size_, &word, 8);
      pos += 8, size_ += 8;
    } else {
      pos = FoldOne(text, pos);
    }
  }
  return {buffer_.get(), size_};
}

// Folds the character at `pos` (or the byte, when it starts no valid sequence) to the end of
// the folded text; the position after it.
size_t CaseFolder::FoldOne(std::string_view text, size_t pos) {
  char* const start = buffer_.get() + size_;
  char* out = start;
  const auto lead = static_cast<unsigned char>(text[pos]);
  size_t length = 1;
  if (lead < 0x80) {
    *out++ = static_cast<char>(two_byte_folds_[lead]);
  } else if (const Utf8Char ch = DecodeUtf8(text, pos); ch.length == 0) {
    *out++ = text[pos];
  } else {
    const char32_t fold =
        ch.code < two_byte_folds_.size() ? two_byte_folds_[ch.code] : FoldCase(ch.code);
    out = fold == ch.code ? std::copy_n(text.data() + pos, ch.length, out)
                          : out + EncodeUtf8(fold, out);
    length = ch.length;
  }
  const size_t grown = static_cast<size_t>(out - start);
  if (!tracking_ && grown != length) TrackOrigins(size_);
  if (tracking_) origins_.insert(origins_.end(), grown, pos);
  size_ += grown;
  return pos + length;
}

// Every byte folded so far kept its place.
void CaseFolder::TrackOrigins(size_t folded_size) {
  tracking_ = true;
  origins_.resize(folded_size);
  for (size_t i = 0; i < folded_size; ++i)
    origins_[i] = i;
}

size_t CaseFolder::Original(size_t folded_pos) const {
  if (!tracking_) return std::min(folded_pos, original_size_);
  return folded_pos < origins_.size() ? origins_[folded_pos] : original_size_;
}

size_t CaseFolder::Folded(size_t original_pos) const {
  if (!tracking_) return std::min(original_pos, size_);
  return static_cast<size_t>(std::lower_bound(origins_.begin(), origins_.end(), original_pos) -
                             origins_.begin());
}

} // namespace search
