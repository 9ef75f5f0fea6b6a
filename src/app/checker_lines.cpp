// The checker's lines: the bytes counted, then split as the program's reader splits them,
// the markers and the lines after them noted on the way.
#include "app/checker_lines.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "app/checker_parts.h"
#include "app/reading_rules.h"
#include "bytes/byte_vectors.h"

namespace {

using bytes::Bytes16;
using bytes::Equal;
using bytes::kWidth;
using bytes::Load;
using bytes::MatchBits;

constexpr char kSUB = 26;
// Reading goes on from the line found last mostly by fewer lines than this.
constexpr size_t kNearLines = 8;

constexpr size_t kBlockBytes = 64;

// Where the CRs of a block are, one bit a byte.
uint64_t CrsOf(const char* bytes) {
  uint64_t crs = 0;
  for (size_t at = 0; at < kBlockBytes; at += kWidth)
    crs |= MatchBits(Equal(Load(bytes + at), '\r')) << at;
  return crs;
}

// The same of the last bytes, fewer than a block.
uint64_t CrsOfTail(const char* bytes, size_t size) {
  char tail[kBlockBytes] = {};
  std::memcpy(tail, bytes, size);
  return CrsOf(tail);
}

// What the bytes hold.
struct TCounts {
  size_t Crs = 0;
  size_t Lfs = 0;
  size_t Subs = 0;
  bool High = false;
};

size_t Sum(Bytes16 counts) {
  size_t sum = 0;
  for (size_t i = 0; i < kWidth; ++i)
    sum += counts[i];
  return sum;
}

// Each byte of a vector counts its matches up to 255 times, then they are summed.
TCounts CountBytes(std::string_view bytes) {
  constexpr size_t kRun = 255 * kWidth;
  TCounts counts;
  Bytes16 high{};
  size_t at = 0;
  while (bytes.size() - at >= kWidth) {
    const size_t end = at + std::min(kRun, (bytes.size() - at) / kWidth * kWidth);
    Bytes16 crs{}, lfs{}, subs{};
    for (; at < end; at += kWidth) {
      const Bytes16 v = Load(bytes.data() + at);
      crs -= Equal(v, '\r');
      lfs -= Equal(v, '\n');
      subs -= Equal(v, kSUB);
      high |= v;
    }
    counts.Crs += Sum(crs);
    counts.Lfs += Sum(lfs);
    counts.Subs += Sum(subs);
  }
  for (; at < bytes.size(); ++at) {
    counts.Crs += bytes[at] == '\r';
    counts.Lfs += bytes[at] == '\n';
    counts.Subs += bytes[at] == kSUB;
    high[0] |= static_cast<unsigned char>(bytes[at]);
  }
  for (size_t i = 0; i < kWidth; ++i)
    counts.High = counts.High || (high[i] & 0x80) != 0;
  return counts;
}

} // namespace

uint64_t HashText(std::string_view text) {
  const char* p = text.data();
  size_t left = text.size();
  uint64_t h = 0x9E3779B97F4A7C15u ^ left;
  auto mix = [&h](uint64_t word) {
    h = (h ^ word) * 0xFF51AFD7ED558CCDu;
    h ^= h >> 32;
  };
  for (; left >= sizeof(uint64_t); left -= sizeof(uint64_t), p += sizeof(uint64_t)) {
    uint64_t word;
    std::memcpy(&word, p, sizeof word);
    mix(word);
  }
  uint64_t tail = 0;
  for (size_t i = 0; i < left; ++i)
    tail |= uint64_t(static_cast<unsigned char>(p[i])) << (8 * i);
  mix(tail);
  h *= 0xC4CEB9FE1A85EC53u;
  return h ^ (h >> 29);
}

// The bytes are counted first: how many lines there are at most, the LFs, whether a byte is
// high and whether a SUB ends the data early (then the data before it is counted again).
TFileLines::TFileLines(std::string_view bytes) : data_(bytes), bytes_(bytes) {
  TCounts counts = CountBytes(bytes);
  highByte_ = counts.High;
  if (counts.Subs > 0) {
    sub_ = bytes.find(kSUB);
    data_ = bytes.substr(0, sub_);
    counts = CountBytes(data_);
  }
  dataEnd_ = data_.size();
  const size_t crLfs = Split(counts.Crs);
  loneLfs_ = counts.Lfs - crLfs;
  loneCrs_ = counts.Crs - crLfs;
  loneLf_ = sub_ == std::string_view::npos ? loneLfs_ > 0 : ::LoneLfs(bytes) > 0;
}

// Every line is kept with its shape; a line after a marker is hashed; a line that is empty
// or may be a marker is looked at further.
inline void TFileLines::EndLine(size_t start, size_t end) {
  const int index = Count();
  const std::string_view text(data_.data() + start, end - start);
  starts_.push_back(uint32_t(start));
  if (start >> 32 > wraps_.size()) [[unlikely]]
    wraps_.resize(start >> 32, index);
  shapes_.push_back(ShapeOf(text));
  if (askNext_ > 0) {
    asked_.push_back({index, uint32_t(HashText(text))});
    --askNext_;
  }
  if (text.empty() || text[0] == '$' || IsBlank(text[0])) NoteLine(index, text);
}

// An empty line, or one whose first byte after blanks is "$": every marker begins so, and
// every line that only looks like one.
void TFileLines::NoteLine(int index, std::string_view text) {
  if (text.empty()) {
    if (firstEmpty_ < 0) firstEmpty_ = index;
    return;
  }
  size_t dollar = 0;
  while (dollar < text.size() && IsBlank(text[dollar]))
    ++dollar;
  if (dollar == text.size() || text[dollar] != '$') return;
  switch (MarkerOf(text)) {
  case TMarker::Test:
    testMarkers_.push_back(index);
    askNext_ = 2;
    break;
  case TMarker::Question:
    askNext_ = std::max(askNext_, 1);
    break;
  case TMarker::None:
    dollarLines_.push_back(index);
    break;
  default:
    break;
  }
}

// One pass over the data: every CR ends a line, and an LF right after it belongs to the line
// end. Returns how many CR LFs there are.
size_t TFileLines::Split(size_t crs) {
  const char* d = data_.data();
  const size_t size = data_.size();
  // A line more than there are CRs at most: the starts are never moved.
  starts_.reserve(crs + 1);
  shapes_.reserve(crs + 1);
  size_t lineStart = 0, crLfs = 0;
  for (size_t at = 0; at < size; at += kBlockBytes) {
    const uint64_t bits = size - at >= kBlockBytes ? CrsOf(d + at) : CrsOfTail(d + at, size - at);
    for (uint64_t left = bits; left != 0; left &= left - 1) {
      const size_t cr = at + size_t(std::countr_zero(left));
      EndLine(lineStart, cr);
      lineStart = cr + 1;
      if (lineStart < size && d[lineStart] == '\n') {
        ++lineStart;
        ++crLfs;
      }
    }
  }
  if (lineStart < size) EndLine(lineStart, size);
  return crLfs;
}

void TFileLines::FindEditorStarts() const {
  editorStarts_.push_back(0);
  for (size_t i = 0; i < bytes_.size(); ++i) {
    const bool lf = bytes_[i] == '\n';
    const bool loneCr = bytes_[i] == '\r' && (i + 1 == bytes_.size() || bytes_[i + 1] != '\n');
    if (lf || loneCr) editorStarts_.push_back(i + 1);
  }
}

size_t TFileLines::WrapsUpTo(int index) const {
  return size_t(std::upper_bound(wraps_.begin(), wraps_.end(), index) - wraps_.begin());
}

// Reading mostly goes on a few lines from where it stood: the search gallops on from the
// line found last before it halves. It looks among the lines that begin in the offset's
// 4 GiB, by the low half of their starts.
int TFileLines::IndexAt(uint64_t offset) const {
  const size_t last = size_t(lastIndex_);
  if (wraps_.empty() && last < starts_.size() && starts_[last] <= offset) {
    // The line found last, or one a few lines on.
    const size_t near = std::min(starts_.size(), last + kNearLines);
    size_t index = last;
    while (index < near && starts_[index] < offset)
      ++index;
    if (index < near) return lastIndex_ = int(index);
  }
  size_t low = 0, high = starts_.size();
  if (!wraps_.empty()) {
    const size_t wrap = std::min<uint64_t>(offset >> 32, wraps_.size() + 1);
    low = wrap == 0 ? 0 : wrap <= wraps_.size() ? size_t(wraps_[wrap - 1]) : high;
    high = wrap < wraps_.size() ? size_t(wraps_[wrap]) : high;
  }
  const uint32_t at = uint32_t(offset);
  if (last >= low && last < high && starts_[last] <= at) {
    low = last;
    size_t step = 1;
    for (; low + step < high && starts_[low + step] <= at; step *= 2)
      low += step;
    high = std::min(high, low + step + 1); // starts_[low + step] is past the offset
  }
  const auto found =
      std::lower_bound(starts_.begin() + ptrdiff_t(low), starts_.begin() + ptrdiff_t(high), at);
  const int index = static_cast<int>(found - starts_.begin());
  lastIndex_ = std::min(index, std::max(0, Count() - 1));
  return index;
}

int TFileLines::EditorLine(int index) const {
  if (Count() == 0) return 1;
  const int line = std::clamp(index, 0, Count() - 1);
  return loneLf_ ? EditorLineOfByte(Start(line)) : line + 1;
}

int TFileLines::EditorLineOfByte(uint64_t offset) const {
  if (editorStarts_.empty()) FindEditorStarts();
  return static_cast<int>(std::upper_bound(editorStarts_.begin(), editorStarts_.end(), offset) -
                          editorStarts_.begin());
}
