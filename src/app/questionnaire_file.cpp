#include "app/questionnaire_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr size_t kBlockSize = 64 * 1024;
constexpr char kCR = 13;
constexpr char kLF = 10;
constexpr char kSUB = 26;

} // namespace

TQuestionnaireFile::TQuestionnaireFile() : buffer_(kBlockSize) {}

TQuestionnaireFile::~TQuestionnaireFile() {
  Close();
}

void TQuestionnaireFile::Open(const std::string& path) {
  path_ = path;
  Rewind();
}

void TQuestionnaireFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  pos_ = end_ = 0;
  dataEnded_ = true;
}

void TQuestionnaireFile::Rewind() {
  Close();
  if (path_.empty()) return;
  fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return;
  dataEnded_ = false;
#ifdef POSIX_FADV_SEQUENTIAL
  ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
}

// Replaces the buffer with the next block. The SUB search happens once per block here, so
// that the line scan only ever looks for CR.
bool TQuestionnaireFile::Fill() {
  pos_ = end_ = 0;
  if (dataEnded_) return false;
  ssize_t n;
  do {
    n = ::read(fd_, buffer_.data(), buffer_.size());
  } while (n < 0 && errno == EINTR);
  if (n <= 0) { // end of file, or an unreadable file (a folder, an I/O error): no more data
    dataEnded_ = true;
    return false;
  }
  end_ = static_cast<size_t>(n);
  if (const void* sub = std::memchr(buffer_.data(), kSUB, end_)) {
    end_ = static_cast<size_t>(static_cast<const char*>(sub) - buffer_.data());
    dataEnded_ = true;
    return end_ > 0;
  }
  return true;
}

bool TQuestionnaireFile::Eof() {
  return pos_ == end_ && !Fill();
}

bool TQuestionnaireFile::ReadLine(std::string& line) {
  line.clear();
  if (Eof()) return false;
  for (;;) {
    const char* start = buffer_.data() + pos_;
    const size_t avail = end_ - pos_;
    const char* cr = static_cast<const char*>(std::memchr(start, kCR, avail));
    if (!cr) { // the line goes on in the next block, or is the last one without a line end
      line.append(start, avail);
      pos_ = end_;
      if (!Fill()) return true;
      continue;
    }
    line.append(start, static_cast<size_t>(cr - start));
    pos_ += static_cast<size_t>(cr - start) + 1;
    SkipLfAfterCr();
    return true;
  }
}

void TQuestionnaireFile::SkipLfAfterCr() {
  if (pos_ == end_ && !Fill()) return;
  if (buffer_[pos_] == kLF) ++pos_;
}

bool TQuestionnaireFile::ReadUntil(std::string_view text, std::string& line) {
  while (!Eof()) {
    const char* start = buffer_.data() + pos_;
    const char* cr = static_cast<const char*>(std::memchr(start, kCR, end_ - pos_));
    if (!cr) { // a line that spans blocks or ends the data takes the general path
      ReadLine(line);
      if (line == text) return true;
      continue;
    }
    const size_t length = static_cast<size_t>(cr - start);
    const bool found = length == text.size() && std::memcmp(start, text.data(), length) == 0;
    if (found) line.assign(start, length); // before the next block overwrites it
    pos_ += length + 1;
    SkipLfAfterCr();
    if (found) return true;
  }
  line.clear();
  return false;
}
