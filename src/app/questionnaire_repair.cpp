#include "app/questionnaire_repair.h"

#include <windows.h>

#include <algorithm>

#include "app/checker_parts.h"

namespace {

constexpr WCHAR kByteOrderMark = 0xFEFF;

// Lines as an editor counts them: an LF or a CR of its own ends one too.
int LineOfByte(std::string_view bytes, size_t offset) {
  int line = 1;
  for (size_t i = 0; i < offset; ++i)
    if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')))
      ++line;
  return line;
}

std::basic_string<WCHAR> Utf8ToWide(std::string_view bytes) {
  // The first call only sizes the result; with MB_ERR_INVALID_CHARS an invalid sequence makes it
  // 0, so invalid UTF-8 comes back empty, as empty input does.
  const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), int(bytes.size()),
                                    nullptr, 0);
  std::basic_string<WCHAR> wide(size_t(n), WCHAR(0));
  if (n > 0)
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), int(bytes.size()), wide.data(),
                        n);
  return wide;
}

// Text in the ANSI code page, or false when a character has no place in it.
bool WideToAnsi(std::basic_string_view<WCHAR> wide, std::string& out) {
  if (wide.empty()) return true;
  // Set when a character had to be replaced by the default one; the converted bytes stay in out
  // either way.
  BOOL lost = FALSE;
  const int n =
      WideCharToMultiByte(CP_ACP, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, &lost);
  out.assign(size_t(n), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), int(wide.size()), out.data(), n, nullptr, &lost);
  return !lost;
}

// Where the first character lies that the ANSI code page cannot say, found line by line.
size_t FirstUnsayable(std::string_view utf8) {
  for (size_t begin = 0; begin < utf8.size();) {
    const size_t end = std::min(utf8.find('\n', begin), utf8.size());
    std::string ignored;
    if (!WideToAnsi(Utf8ToWide(utf8.substr(begin, end - begin)), ignored)) return begin;
    begin = end + 1;
  }
  return 0;
}

// UTF-8 as long as the bytes are valid UTF-8 and hold more than ASCII.
void ConvertFromUtf8(std::string& bytes, std::vector<TFinding>& changes) {
  // Pure ASCII is the same in both encodings, so it is left as is, with no note.
  if (std::none_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) != 0; })) return;
  std::basic_string<WCHAR> wide = Utf8ToWide(bytes);
  // Input with a high byte that yields no wide text is not valid UTF-8: it is left untouched, with
  // no note.
  if (wide.empty()) return;
  // A leading byte order mark is dropped rather than converted.
  if (wide.front() == kByteOrderMark) wide.erase(0, 1);
  std::string ansi;
  // On failure the bytes stay UTF-8 and only a warning at the first failing line is kept.
  if (!WideToAnsi(wide, ansi)) {
    changes.push_back({LineOfByte(bytes, FirstUnsayable(bytes)),
                       TSeverity::Warning,
                       "the line holds a character that Windows-1251 lacks: the file stays UTF-8",
                       {}});
    return;
  }
  bytes = std::move(ansi);
  changes.push_back({0, TSeverity::Note, "converted from UTF-8 to Windows-1251", {}});
}

void EndLinesWithCrLf(std::string& bytes, std::vector<TFinding>& changes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 16);
  int count = 0;
  size_t first = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    // A lone LF gets a CR before it, while an LF already after a CR is copied as is, so a second
    // run changes nothing; "a\nb\r\n" becomes "a\r\nb\r\n" with count 1.
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) {
      if (count++ == 0) first = i;
      out += '\r';
    }
    out += bytes[i];
  }
  // No lone LF: no note, and the bytes stay as they were.
  if (count == 0) return;
  changes.push_back(
      {LineOfByte(bytes, first),
       TSeverity::Note,
       std::to_string(count) + (count == 1 ? " line end" : " line ends") + " of LF alone now CR LF",
       {}});
  bytes = std::move(out);
}

void TrimMarkers(std::string& bytes, std::vector<TFinding>& changes) {
  std::string out;
  out.reserve(bytes.size());
  size_t begin = 0;
  // begin may equal bytes.size(), so an empty last line after a final line end is still visited;
  // the break below ends the loop.
  for (int line = 1; begin <= bytes.size(); ++line) {
    const size_t end = std::min(bytes.find('\r', begin), bytes.size());
    const std::string text = bytes.substr(begin, end - begin);
    const size_t first = text.find_first_not_of(" \t");
    const size_t last = text.find_last_not_of(" \t");
    // A blank line gives "". Only a line whose trimmed text is a marker and differs from the line
    // is rewritten, so "  $var\t" becomes "$var".
    const std::string word = first == std::string::npos ? "" : text.substr(first, last - first + 1);
    if (word != text && IsMarker(word)) {
      changes.push_back({line, TSeverity::Note, Quote(text) + " is now " + Quote(word), {}});
      out += word;
    } else {
      out += text;
    }
    if (end == bytes.size()) break;
    // The line end is copied as found: CR LF as two bytes, a lone CR as one.
    const size_t lineEnd = bytes.compare(end, 2, "\r\n") == 0 ? 2 : 1;
    out.append(bytes, end, lineEnd);
    begin = end + lineEnd;
  }
  bytes = std::move(out);
}

} // namespace

TRepair RepairQuestionnaire(std::string_view bytes) {
  TRepair repair{std::string(bytes), {}};
  ConvertFromUtf8(repair.Bytes, repair.Changes);
  EndLinesWithCrLf(repair.Bytes, repair.Changes);
  TrimMarkers(repair.Bytes, repair.Changes);
  std::stable_sort(repair.Changes.begin(), repair.Changes.end(),
                   [](const TFinding& a, const TFinding& b) { return a.Line < b.Line; });
  return repair;
}
