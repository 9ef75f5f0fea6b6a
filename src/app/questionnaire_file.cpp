#include "app/questionnaire_file.h"

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <limits>

#include "bytes/byte_vectors.h"
#include "vcl/file_reading.h"

namespace {

constexpr size_t kBlockSize = 64 * 1024;
// Longer texts are rare (a screenful of words on one line) and take the line-by-line walk,
// so that what a search keeps of one block for the next always fits beside a new block.
constexpr size_t kLongestSearchedText = kBlockSize / 4;
constexpr size_t kNone = static_cast<size_t>(-1);
constexpr char kCR = 13;
constexpr char kLF = 10;
constexpr char kSUB = 26;

// Where the next CR stands, or nullptr: most lines are short, so the first sixteen bytes are
// looked at in one comparison before memchr takes the rest.
const char* FindCr(const char* bytes, size_t size) {
  if (size >= bytes::kWidth) {
    const uint64_t crs = bytes::MatchBits(bytes::Equal(bytes::Load(bytes), kCR));
    if (crs != 0) return bytes + std::countr_zero(crs);
    return static_cast<const char*>(std::memchr(bytes + bytes::kWidth, kCR, size - bytes::kWidth));
  }
  for (size_t i = 0; i < size; ++i)
    if (bytes[i] == kCR) return bytes + i;
  return nullptr;
}

} // namespace

TQuestionnaireFile::TQuestionnaireFile() : buffer_(kBlockSize), block_(buffer_.data()) {}

TQuestionnaireFile::~TQuestionnaireFile() {
  Close();
}

void TQuestionnaireFile::Open(const std::string& path) {
  path_ = path;
  bytes_.reset();
  Rewind();
}

void TQuestionnaireFile::OpenBytes(std::string_view bytes) {
  path_.clear();
  bytes_ = bytes.substr(0, bytes.find(kSUB));
  Rewind();
}

void TQuestionnaireFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  inMemory_ = false;
  block_ = buffer_.data();
  pos_ = end_ = 0;
  base_ = lineOffset_ = 0;
  dataEnded_ = true;
}

void TQuestionnaireFile::Rewind() {
  Close();
  if (bytes_) { // the whole data is one block, read to its end
    inMemory_ = true;
    block_ = bytes_->data();
    end_ = bytes_->size();
    return;
  }
  if (path_.empty()) return;
  fd_ = OpenForReading(path_);
  if (fd_ < 0) return;
  dataEnded_ = false;
#ifdef POSIX_FADV_SEQUENTIAL
  ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
}

// Reads up to `size` bytes, cut at a SUB. The SUB search happens once per block here, so
// that the line scan only ever looks for CR.
size_t TQuestionnaireFile::ReadBlock(char* into, size_t size) {
  if (dataEnded_) return 0;
  ssize_t n;
  do {
    n = ::read(fd_, into, size);
  } while (n < 0 && errno == EINTR);
  if (n <= 0) { // end of file, or an unreadable file (a folder, an I/O error): no more data
    dataEnded_ = true;
    return 0;
  }
  size_t length = static_cast<size_t>(n);
  if (const void* sub = std::memchr(into, kSUB, length)) {
    length = static_cast<size_t>(static_cast<const char*>(sub) - into);
    dataEnded_ = true;
  }
  return length;
}

// Replaces the buffer, wholly read, with the next block. Bytes in memory have no next block.
bool TQuestionnaireFile::Fill() {
  if (inMemory_) return false;
  base_ += end_;
  pos_ = 0;
  end_ = ReadBlock(buffer_.data(), buffer_.size());
  return end_ > 0;
}

// Keeps the bytes from `keepFrom` on, moved to the front, and reads the next block after them.
void TQuestionnaireFile::Slide(size_t keepFrom) {
  const size_t kept = end_ - keepFrom;
  std::memmove(buffer_.data(), buffer_.data() + keepFrom, kept);
  base_ += keepFrom;
  pos_ = 0;
  end_ = kept + ReadBlock(buffer_.data() + kept, buffer_.size() - kept);
}

bool TQuestionnaireFile::ReadLineAt(uint64_t offset, std::string& line) {
  if (inMemory_) {
    pos_ = static_cast<size_t>(std::min<uint64_t>(offset, end_));
    return ReadLine(line);
  }
  if (fd_ >= 0 && offset >= base_ && offset < base_ + end_) {
    pos_ = static_cast<size_t>(offset - base_);
    return ReadLine(line);
  }
  Rewind();
  if (fd_ >= 0 && offset > 0) {
    if (offset > static_cast<uint64_t>(std::numeric_limits<off_t>::max()) ||
        ::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) {
      // Not seekable, or further than a seek reaches here: the lines before it are read again.
      bool read;
      do
        read = ReadLine(line);
      while (read && lineOffset_ < offset);
      return read;
    }
    base_ = offset;
  }
  return ReadLine(line);
}

bool TQuestionnaireFile::Eof() {
  return pos_ == end_ && !Fill();
}

bool TQuestionnaireFile::ReadLine(std::string& line) {
  line.clear();
  if (pos_ == end_ && !Fill()) {
    lineOffset_ = base_ + end_;
    return false;
  }
  lineOffset_ = base_ + pos_;
  for (;;) {
    const char* start = block_ + pos_;
    const size_t avail = end_ - pos_;
    const char* cr = FindCr(start, avail);
    if (!cr) { // the line goes on in the next block, or is the last one without a line end
      line.append(start, avail);
      pos_ = end_;
      if (!Fill()) return true;
      continue;
    }
    line.append(start, static_cast<size_t>(cr - start));
    pos_ += static_cast<size_t>(cr - start) + 1;
    // The LF is mostly in the same block: looked at here, as a call that may read on costs the
    // walk of a whole file a sixth more.
    if (pos_ < end_) {
      if (block_[pos_] == kLF) ++pos_;
    } else {
      SkipLfAfterCr();
    }
    return true;
  }
}

void TQuestionnaireFile::SkipLfAfterCr() {
  if (pos_ == end_ && !Fill()) return;
  if (block_[pos_] == kLF) ++pos_;
}

// Looks for the text itself over whole blocks and checks only where it occurs for being a
// whole line: stopping at every line end would cost several times the plain scan of the bytes.
bool TQuestionnaireFile::ReadUntil(std::string_view text, std::string& line) {
  if (text.empty() || text.size() > kLongestSearchedText) return ReadUntilLineByLine(text, line);
  if (Eof()) return NotFound(line);
  size_t knownStart = pos_; // reading stands at a line start
  size_t from = pos_;       // every candidate before this one has been judged
  for (;;) {
    size_t at = Search(text, from);
    for (; at != kNone; at = Search(text, at + 1)) {
      if (!StartsLine(at, knownStart)) continue;
      const size_t after = at + text.size();
      if (after < end_ ? block_[after] == kCR : dataEnded_) return TakeFound(at, text, line);
      if (after == end_) break; // the first byte of the next block decides
    }
    if (dataEnded_) return NotFound(line);
    // Carry over what a candidate reaching into the next block needs: its start and the two
    // bytes before it, which tell whether a line begins there.
    const size_t next = at != kNone ? at : std::max(from, end_ - std::min(end_, text.size() - 1));
    const size_t floor = knownStart == kNone ? 0 : knownStart;
    const size_t keepFrom = std::max(floor, next >= 2 ? next - 2 : 0);
    Slide(keepFrom);
    knownStart = knownStart == keepFrom ? 0 : kNone;
    from = next - keepFrom;
  }
}

size_t TQuestionnaireFile::Search(std::string_view text, size_t from) const {
  if (from >= end_ || end_ - from < text.size()) return kNone;
  const size_t hit = std::string_view(block_ + from, end_ - from).find(text);
  return hit == std::string_view::npos ? kNone : from + hit;
}

// A line begins after a CR, or after the LF of a CR LF; an LF of its own is text. Reading
// always stands past the LF of a CR LF, so the bytes before the known start cannot mislead.
bool TQuestionnaireFile::StartsLine(size_t at, size_t knownStart) const {
  if (at == knownStart) return true;
  if (at >= 1 && block_[at - 1] == kCR) return block_[at] != kLF;
  return at >= 2 && block_[at - 1] == kLF && block_[at - 2] == kCR;
}

bool TQuestionnaireFile::TakeFound(size_t at, std::string_view text, std::string& line) {
  lineOffset_ = base_ + at;
  line.assign(text);
  pos_ = at + text.size();
  if (pos_ < end_) { // on the CR that ends it
    ++pos_;
    SkipLfAfterCr();
  }
  return true;
}

bool TQuestionnaireFile::NotFound(std::string& line) {
  pos_ = end_;
  lineOffset_ = base_ + end_;
  line.clear();
  return false;
}

bool TQuestionnaireFile::ReadUntilLineByLine(std::string_view text, std::string& line) {
  while (!Eof()) {
    const char* start = block_ + pos_;
    const char* cr = static_cast<const char*>(std::memchr(start, kCR, end_ - pos_));
    if (!cr) { // a line that spans blocks or ends the data takes the general path
      ReadLine(line);
      if (line == text) return true;
      continue;
    }
    const size_t length = static_cast<size_t>(cr - start);
    const bool found = length == text.size() && std::memcmp(start, text.data(), length) == 0;
    lineOffset_ = base_ + pos_;
    if (found) line.assign(start, length); // before the next block overwrites it
    pos_ += length + 1;
    SkipLfAfterCr();
    if (found) return true;
  }
  return NotFound(line);
}
