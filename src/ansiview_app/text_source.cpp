#include "ansiview_app/text_source.h"

#include <sys/stat.h>
#include <unistd.h>
#include <winnls.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "vcl/file_reading.h"

namespace {

constexpr size_t kBlock = 256 * 1024;
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

bool HasHighBytes(const char* begin, const char* end) {
  unsigned char any = 0;
  for (const char* p = begin; p != end; ++p)
    any |= static_cast<unsigned char>(*p);
  return any & 0x80;
}

bool IsUtf8(const std::string& line) {
  return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, line.data(),
                             static_cast<int>(line.size()), nullptr, 0) > 0;
}

// Gathers lines as they are read and remembers which of them may need converting: the text
// counts as UTF-8 until a line proves otherwise, and ASCII lines read the same either way.
class TLineSink {
public:
  explicit TLineSink(TStrings* lines) : lines_(lines) {}

  void Add(const std::string& line, bool high) {
    if (high) {
      utf8_ = utf8_ && IsUtf8(line);
      if (utf8_) high_.push_back(lines_->Count());
    }
    lines_->Add(line);
  }

  // Turns the lines that carry more than ASCII into Windows-1251 when every one was UTF-8.
  void Finish() {
    if (!utf8_) return;
    for (int index : high_) {
      std::string line = lines_->Get(index);
      // The mark that says "UTF-8" is no character of the text.
      if (index == 0 && line.rfind(kByteOrderMark, 0) == 0) line.erase(0, 3);
      lines_->Put(index, line.empty() ? line : *Utf8ToAnsi(line));
    }
  }

private:
  TStrings* lines_;
  bool utf8_ = true;
  std::vector<int> high_;
};

} // namespace

std::optional<std::string> Utf8ToAnsi(const std::string& text) {
  if (text.empty()) return text;
  const int length = static_cast<int>(text.size());
  const int units =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length, nullptr, 0);
  if (units <= 0) return std::nullopt;
  std::basic_string<WCHAR> wide(static_cast<size_t>(units), WCHAR(0));
  MultiByteToWideChar(CP_UTF8, 0, text.data(), length, wide.data(), units);
  const int bytes = WideCharToMultiByte(1251, 0, wide.data(), units, nullptr, 0, nullptr, nullptr);
  std::string ansi(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(1251, 0, wide.data(), units, ansi.data(), bytes, nullptr, nullptr);
  return ansi;
}

TTextSource::~TTextSource() {
  if (own_) ::close(fd_);
}

bool TTextSource::Open(const std::string& path, std::string& why) {
  if (path == "-") {
    fd_ = StandardInputForReading();
    return true;
  }
  fd_ = OpenForReading(path);
  if (fd_ < 0) {
    why = std::strerror(errno);
    return false;
  }
  own_ = true;
  struct stat info {};
  if (::fstat(fd_, &info) != 0 || S_ISDIR(info.st_mode)) {
    why = std::strerror(S_ISDIR(info.st_mode) ? EISDIR : errno);
    return false;
  }
  return true;
}

bool TTextSource::ReadLines(TStrings* lines, std::string& why) {
  TLineSink sink(lines);
  std::vector<char> block(kBlock);
  std::string line;      // the line being read, which a block may end in the middle of
  bool lineHigh = false; // it holds a byte above ASCII
  bool afterCR = false;  // the last line ended with CR: an LF next belongs to it
  lines->BeginUpdate();
  for (;;) {
    const ssize_t n = ::read(fd_, block.data(), block.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = std::strerror(errno);
      lines->EndUpdate();
      return false;
    }
    if (n == 0) break;
    const char* p = block.data();
    const char* const end = p + n;
    if (afterCR && *p == '\n') ++p;
    afterCR = false;
    while (p != end) {
      const char* lf = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
      const char* stop = lf ? lf : end;
      if (const void* cr = std::memchr(p, '\r', size_t(stop - p)))
        stop = static_cast<const char*>(cr);
      line.append(p, stop);
      lineHigh = lineHigh || HasHighBytes(p, stop);
      if (stop == end) break;
      sink.Add(line, lineHigh);
      line.clear();
      lineHigh = false;
      p = stop + 1;
      if (*stop == '\r') {
        if (p == end)
          afterCR = true;
        else if (*p == '\n')
          ++p;
      }
    }
  }
  if (!line.empty()) sink.Add(line, lineHigh); // a last line without a line end
  sink.Finish();
  lines->EndUpdate();
  return true;
}
