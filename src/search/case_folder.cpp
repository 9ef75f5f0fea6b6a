#include "search/case_folder.h"

#include <algorithm>

#include "search/case_fold.h"
#include "search/utf8_text.h"

namespace search {

CaseFolder::CaseFolder() {
  for (char32_t code = 0; code < two_byte_folds_.size(); ++code)
    two_byte_folds_[code] = FoldCase(code);
}

std::string_view CaseFolder::Fold(std::string_view text) {
  original_size_ = text.size();
  tracking_ = false;
  origins_.clear();
  // A fold can grow a character from two bytes to three, never more.
  folded_.resize(text.size() + text.size() / 2 + 4);
  char* out = folded_.data();
  const auto folded_size = [&] { return static_cast<size_t>(out - folded_.data()); };
  for (size_t pos = 0; pos < text.size();) {
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (byte < 0x80) {
      *out++ = static_cast<char>(two_byte_folds_[byte]);
      if (tracking_) origins_.push_back(pos);
      ++pos;
      continue;
    }
    const Utf8Char ch = DecodeUtf8(text, pos);
    const size_t length = ch.length == 0 ? 1 : ch.length;
    const char32_t fold = ch.length == 0                     ? 0
                          : ch.code < two_byte_folds_.size() ? two_byte_folds_[ch.code]
                                                             : FoldCase(ch.code);
    const size_t start = folded_size();
    if (ch.length == 0 || fold == ch.code) {
      out = std::copy_n(text.data() + pos, length, out);
    } else {
      out += EncodeUtf8(fold, out);
    }
    const size_t grown = folded_size() - start;
    if (!tracking_ && grown != length) TrackOrigins(start);
    if (tracking_) origins_.insert(origins_.end(), grown, pos);
    pos += length;
  }
  folded_.resize(folded_size());
  return folded_;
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
  if (!tracking_) return std::min(original_pos, folded_.size());
  return static_cast<size_t>(std::lower_bound(origins_.begin(), origins_.end(), original_pos) -
                             origins_.begin());
}

} // namespace search
