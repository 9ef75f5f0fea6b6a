#include "search/block_scan.h"

#include <algorithm>
#include <bit>

#include "bytes/byte_vectors.h"
#include "search/case_folder.h"

namespace search {
namespace {

using bytes::Bytes16;
using bytes::Equal;
using bytes::kWidth;
using bytes::Load;
using bytes::MatchBits;
using bytes::Splat;

bool PrintableAscii(unsigned char byte) {
  return byte >= 0x20 && byte < 0x7F;
}

// A byte that makes its line one to search as shown: neither printable ASCII nor a line end.
bool OtherByte(unsigned char byte) {
  return !PrintableAscii(byte) && byte != '\n' && byte != '\r';
}

// All ones in each byte for which OtherByte holds.
Bytes16 OtherBytes(Bytes16 v) {
  const Bytes16 printable = (Bytes16)(v - Splat(0x20) < Splat(0x7F - 0x20));
  const Bytes16 ends = Equal(v, '\n') | Equal(v, '\r');
  return ~(printable | ends);
}

} // namespace

BlockScan::BlockScan(std::string_view text, bool case_sensitive) {
  if (case_sensitive) {
    needle_ = text;
  } else {
    CaseFolder folder;
    needle_ = folder.Fold(text);
  }
  ascii_ = std::all_of(needle_.begin(), needle_.end(),
                       [](char c) { return PrintableAscii(static_cast<unsigned char>(c)); });
  // Folded, the letters are small: a byte ORed with 0x20 meets one in either case.
  fold_masks_.assign(needle_.size(), '\0');
  for (size_t i = 0; i < needle_.size() && !case_sensitive; ++i)
    if (needle_[i] >= 'a' && needle_[i] <= 'z') fold_masks_[i] = 0x20;
}

bool BlockScan::MatchAt(const char* at) const {
  for (size_t i = 0; i < needle_.size(); ++i)
    if ((at[i] | fold_masks_[i]) != needle_[i]) return false;
  return true;
}

size_t BlockScan::Scan(std::string_view bytes, size_t from, size_t to) const {
  if (ascii_ && needle_.empty()) return from; // an empty pattern matches everywhere
  const char* const data = bytes.data();
  const size_t size = bytes.size();
  const size_t span = ascii_ ? needle_.size() : 1; // the bytes a match takes
  const auto place = [&](size_t at) {
    return OtherByte(static_cast<unsigned char>(data[at])) ||
           (ascii_ && at + span <= size && MatchAt(data + at));
  };
  // A match is first looked for by its first and last bytes, sixteen places at a time.
  const unsigned char first = ascii_ ? needle_.front() : 0, last = ascii_ ? needle_.back() : 0;
  const Bytes16 first_mask = Splat(ascii_ ? fold_masks_.front() : 0);
  const Bytes16 last_mask = Splat(ascii_ ? fold_masks_.back() : 0);
  const Bytes16 first_byte = Splat(first), last_byte = Splat(last);
  size_t at = from;
  for (; at + kWidth <= to && at + kWidth + span - 1 <= size; at += kWidth) {
    const Bytes16 here = Load(data + at);
    Bytes16 hits = OtherBytes(here);
    if (ascii_)
      hits |= (Bytes16)(((here | first_mask) == first_byte) &
                        ((Load(data + at + span - 1) | last_mask) == last_byte));
    for (uint64_t bits = MatchBits(hits); bits != 0; bits &= bits - 1)
      if (const size_t i = at + size_t(std::countr_zero(bits)); place(i)) return i;
  }
  for (; at < to; ++at)
    if (place(at)) return at;
  return to;
}

size_t BlockScan::Next(std::string_view bytes, size_t from) const {
  return Scan(bytes, from, bytes.size());
}

// Backward in windows that double while they hold no place: a place near `before` costs little,
// and a long run without one is scanned once.
size_t BlockScan::Last(std::string_view bytes, size_t from, size_t before) const {
  size_t window = 256;
  for (size_t end = before; end > from; window *= 2) {
    const size_t start = end - std::min(window, end - from);
    size_t found = Scan(bytes, start, end);
    if (found < end) {
      for (size_t later = found; (later = Scan(bytes, later + 1, end)) < end;)
        found = later;
      return found;
    }
    end = start;
  }
  return before;
}

} // namespace search
