// The checker's lines: the bytes split as the program's reader splits them, in one pass that
// also notes what the checks beneath the reader need.
#include <algorithm>
#include <bit>
#include <cstring>

#include "app/checker_parts.h"
#include "app/reading_rules.h"

namespace {

constexpr char kSUB = 26;

// Eight bytes are looked at at once: a mask has 0x80 in every byte that matches.
static_assert(std::endian::native == std::endian::little, "byte masks are read low byte first");
constexpr uint64_t kOnes = 0x0101010101010101u;
constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;
constexpr uint64_t kHigh = 0x8080808080808080u;

uint64_t BytesEqual(uint64_t word, char c) {
  const uint64_t x = word ^ (kOnes * static_cast<unsigned char>(c));
  return ~(((x & kLow7) + kLow7) | x | kLow7);
}

// How many bytes a mask marks: each marked byte adds its 1 into the top byte.
size_t Marked(uint64_t mask) {
  return size_t(((mask >> 7) * kOnes) >> 56);
}

// The marks of a mask as eight bits, the first byte lowest: each lands in the top byte.
uint64_t Packed(uint64_t mask) {
  return ((mask >> 7) * 0x0102040810204080u) >> 56;
}

// What the split needs to know of a run of bytes: where its CRs are, one bit a byte.
struct TBlock {
  uint64_t Crs = 0;
  size_t Lfs = 0;
  uint64_t High = 0;
};

constexpr size_t kBlockBytes = 64;

TBlock ReadBlock(const char* bytes) {
  TBlock block;
  for (size_t at = 0; at < kBlockBytes; at += sizeof(uint64_t)) {
    uint64_t word;
    std::memcpy(&word, bytes + at, sizeof word);
    block.High |= word;
    block.Lfs += Marked(BytesEqual(word, '\n'));
    block.Crs |= Packed(BytesEqual(word, '\r')) << at;
  }
  return block;
}

// The last bytes, fewer than a block, as a block.
TBlock ReadTail(const char* bytes, size_t size) {
  char tail[kBlockBytes] = {};
  std::memcpy(tail, bytes, size);
  return ReadBlock(tail);
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

enum class TDollarLine { TestMarker, QuestionMarker, OtherMarker, NoMarker };

// A comparison with a marker, made inline: its length is known.
bool Is(std::string_view text, std::string_view marker) {
  return text.size() == marker.size() &&
         std::memcmp(text.data(), marker.data(), marker.size()) == 0;
}

TDollarLine Classify(std::string_view text) {
  if (Is(text, kTestMarker)) return TDollarLine::TestMarker;
  if (Is(text, kSingleChoiceMarker) || Is(text, kMultipleChoiceMarker))
    return TDollarLine::QuestionMarker;
  if (Is(text, kOptionMarker) || Is(text, kOptionsEndMarker) || Is(text, kResultsMarker) ||
      Is(text, kThresholdsEndMarker) || Is(text, kTestEndMarker))
    return TDollarLine::OtherMarker;
  return TDollarLine::NoMarker;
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

TFileLines::TFileLines(std::string_view bytes) : bytes_(bytes) {
  sub_ = bytes.find(kSUB);
  data_ = bytes.substr(0, sub_);
  dataEnd_ = data_.size();
  Split();
  if (sub_ != std::string_view::npos) {
    const std::string_view rest = bytes.substr(sub_);
    highByte_ = highByte_ || std::any_of(rest.begin(), rest.end(), [](char c) { return c & 0x80; });
    loneLf_ = ::LoneLfs(bytes) > 0;
  } else {
    loneLf_ = loneLfs_ > 0;
  }
}

// One pass over the data: every CR ends a line; the LFs, CRs and high bytes are counted on
// the way. An LF either follows a CR, as one line end with it, or stands alone.
void TFileLines::Split() {
  const char* d = data_.data();
  const size_t size = data_.size();
  // A line more than there are CRs at most: counted first, the starts are never moved.
  starts_.reserve(size_t(std::count(data_.begin(), data_.end(), '\r')) + 1);
  shapes_.reserve(starts_.capacity());
  size_t lineStart = 0, lfs = 0, crs = 0, crLfs = 0;
  uint64_t high = 0;
  for (size_t at = 0; at < size; at += kBlockBytes) {
    const TBlock block = size - at >= kBlockBytes ? ReadBlock(d + at) : ReadTail(d + at, size - at);
    high |= block.High;
    lfs += block.Lfs;
    for (uint64_t bits = block.Crs; bits != 0; bits &= bits - 1) {
      const size_t cr = at + size_t(std::countr_zero(bits));
      ++crs;
      EndLine(lineStart, cr);
      lineStart = cr + 1;
      if (lineStart < size && d[lineStart] == '\n') {
        ++lineStart;
        ++crLfs;
      }
    }
  }
  if (lineStart < size) EndLine(lineStart, size);
  highByte_ = (high & kHigh) != 0;
  loneLfs_ = lfs - crLfs;
  loneCrs_ = crs - crLfs;
}

// A line is noted when its first byte after blanks is "$": every marker begins so, and every
// line that only looks like one.
void TFileLines::EndLine(size_t start, size_t end) {
  const int index = Count();
  const std::string_view text = data_.substr(start, end - start);
  starts_.push_back(uint32_t(start));
  while (start >> 32 > wraps_.size())
    wraps_.push_back(index);
  shapes_.push_back(ShapeOf(text));
  if (askNext_ > 0) {
    asked_.push_back({index, uint32_t(HashText(text))});
    --askNext_;
  }
  if (start == end) {
    if (firstEmpty_ < 0) firstEmpty_ = index;
    return;
  }
  const char first = data_[start];
  if (first != '$' && !IsBlank(first)) return;
  if (first != '$') {
    const size_t dollar = text.find_first_not_of(" \t");
    if (dollar == std::string_view::npos || text[dollar] != '$') return;
  }
  switch (Classify(text)) {
  case TDollarLine::TestMarker:
    testMarkers_.push_back(index);
    askNext_ = 2;
    break;
  case TDollarLine::QuestionMarker:
    askNext_ = std::max(askNext_, 1);
    break;
  case TDollarLine::NoMarker:
    dollarLines_.push_back(index);
    break;
  default:
    break;
  }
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
  if (wraps_.empty() && last < starts_.size()) { // the line found last, or the next one
    if (starts_[last] == offset) return lastIndex_;
    if (last + 1 < starts_.size() && starts_[last + 1] == offset) return ++lastIndex_;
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
