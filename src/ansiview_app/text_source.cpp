#include "ansiview_app/text_source.h"

#include <sys/stat.h>
#include <unistd.h>
#include <winnls.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <vector>

#include "vcl/file_reading.h"

namespace {

constexpr size_t kBlock = 256 * 1024;
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

constexpr size_t kHead = 64 * 1024; // how much of the text decides its code page

struct TEncodingName {
  const char* name;
  UINT codePage;
};

constexpr TEncodingName kEncodings[] = {
    {"auto", 0},    {"utf-8", 65001}, {"utf8", 65001},   {"cp1251", 1251},  {"cp1252", 1252},
    {"cp437", 437}, {"cp866", 866},   {"koi8-r", 20866}, {"latin1", 28591},
};

// Valid UTF-8, a character cut off at the end of a text read only in part aside.
bool IsUtf8Start(std::string head, bool whole) {
  if (!whole) {
    // Drop a sequence the cut leaves unfinished: its lead byte is among the last three.
    for (size_t back = 1; back <= 3 && back <= head.size(); ++back) {
      const auto c = static_cast<unsigned char>(head[head.size() - back]);
      if ((c & 0xC0) == 0x80) continue;
      const size_t need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
      if (need > back) head.resize(head.size() - back);
      break;
    }
  }
  return head.empty() || MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, head.data(),
                                             static_cast<int>(head.size()), nullptr, 0) > 0;
}

bool EndsWith(const std::string& s, const char* tail) {
  const std::string t(tail);
  if (s.size() < t.size()) return false;
  for (size_t i = 0; i < t.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - t.size() + i])) != t[i]) return false;
  return true;
}

} // namespace

std::optional<UINT> EncodingCodePage(const std::string& name) {
  for (const TEncodingName& e : kEncodings)
    if (name == e.name) return e.codePage;
  return std::nullopt;
}

void TTextSource::Decide(const std::string& head, bool whole) {
  if (codePage_ != 0) return;
  if (ans_)
    codePage_ = 437;
  else
    codePage_ = IsUtf8Start(head, whole) ? 65001 : 1251;
}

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
  ans_ = EndsWith(path, ".ans");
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
  std::vector<char> block(kBlock);
  std::string line;     // the line being read, which a block may end in the middle of
  std::string head;     // the start of the text, until the code page is decided
  bool afterCR = false; // the last line ended with CR: an LF next belongs to it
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
    if (codePage_ == 0) {
      head.append(block.data(), std::min(size_t(n), kHead - head.size()));
      if (head.size() == kHead) Decide(head, false);
    }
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
      if (stop == end) break;
      lines->Add(line);
      line.clear();
      p = stop + 1;
      if (*stop == '\r') {
        if (p == end)
          afterCR = true;
        else if (*p == '\n')
          ++p;
      }
    }
  }
  if (!line.empty()) lines->Add(line); // a last line without a line end
  Decide(head, true);
  // The mark that says "UTF-8" is no character of the text.
  if (codePage_ == 65001 && lines->Count() > 0 && lines->Get(0).rfind(kByteOrderMark, 0) == 0)
    lines->Put(0, lines->Get(0).substr(3));
  lines->EndUpdate();
  return true;
}
