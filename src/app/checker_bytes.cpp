// The checks beneath the reader: what the bytes of the file are, and the lines that only
// look like markers.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "app/checker_parts.h"
#include "vcl/sysutils.h"

namespace {

// The SUB byte, Ctrl+Z.
constexpr char kSUB = 26;

// The bytes of the editor's line around `offset`, without its line end.
std::string_view EditorLineAround(std::string_view bytes, size_t offset) {
  // The line begins after the previous CR or LF, or at 0. It ends at the next CR or LF, or at the
  // end of the bytes when find_first_of returns npos.
  size_t begin = bytes.find_last_of("\r\n", offset);
  begin = begin == std::string_view::npos ? 0 : begin + 1;
  const size_t end = std::min(bytes.find_first_of("\r\n", offset), bytes.size());
  return bytes.substr(begin, end - begin);
}

// Where the first byte above 0x7F stands: eight bytes are looked at at once.
size_t FirstHighByte(std::string_view bytes) {
  // A word with any top bit set stops the word loop. The byte loop then finds that byte and also
  // covers the last bytes that do not fill a word. When no byte is high, the result is the size.
  constexpr uint64_t kHighBits = 0x8080808080808080u;
  size_t at = 0;
  for (uint64_t word; at + sizeof word <= bytes.size(); at += sizeof word) {
    std::memcpy(&word, bytes.data() + at, sizeof word);
    if (word & kHighBits) break;
  }
  while (at < bytes.size() && (bytes[at] & 0x80) == 0)
    ++at;
  return at;
}

void CheckEncoding(std::string_view bytes, const TFileLines& lines, TFindings& findings) {
  // A file that is all ASCII reads the same either way. MB_ERR_INVALID_CHARS makes the call return
  // 0 on invalid UTF-8, so only a file that is valid UTF-8 and has a high byte is reported, at the
  // line of its first high byte.
  if (!lines.HasHighByte()) return;
  if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), int(bytes.size()), nullptr,
                          0) == 0)
    return;
  const size_t at = FirstHighByte(bytes);
  findings.Add(lines.EditorLineOfByte(at), TSeverity::Error,
               "the file is UTF-8, but anketa reads Windows-1251: this line would show as " +
                   Quote(EditorLineAround(bytes, at)));
}

void CheckLineEnds(std::string_view data, const TFileLines& lines, TFindings& findings) {
  // The counts cover only the data before a SUB. When every line end is CR LF, the scan is
  // skipped.
  if (lines.LoneLfs() + lines.LoneCrs() == 0) return;
  std::vector<size_t> loneLf, loneCr;
  size_t crLf = 0;
  for (size_t i = 0; i < data.size(); ++i) {
    if (data[i] == '\r') {
      // A CR followed by an LF is one line end, and the LF is skipped so it is not taken as lone.
      if (i + 1 < data.size() && data[i + 1] == '\n') {
        ++crLf;
        ++i;
      } else {
        loneCr.push_back(i);
      }
    } else if (data[i] == '\n') {
      loneLf.push_back(i);
    }
  }
  if (!loneLf.empty() && crLf == 0 && loneCr.empty()) {
    findings.Add(1, TSeverity::Error,
                 "the lines end with LF alone: anketa reads the whole file as one line and lists "
                 "no test");
    return;
  }
  for (size_t at : loneLf)
    findings.Add(lines.EditorLineOfByte(at), TSeverity::Error,
                 "the line ends with LF alone: anketa reads it and the next line as one");
  // With no CR LF at all, lone CRs are the file's usual line ends and get no warning: a file of
  // CRs alone gives no finding.
  if (crLf == 0) return;
  for (size_t at : loneCr)
    findings.Add(lines.EditorLineOfByte(at), TSeverity::Warning,
                 "the line ends with CR alone, the others with CR LF");
}

void CheckTextAfterSub(std::string_view bytes, size_t sub, const TFileLines& lines,
                       TFindings& findings) {
  // When the SUB is the last byte, sub + 1 equals the size and `after` is empty, so nothing is
  // reported. Blanks, line ends and further SUBs after it are also ignored.
  const std::string_view after = bytes.substr(sub + 1);
  const bool onlyBlank = std::all_of(after.begin(), after.end(), [](char c) {
    return IsBlank(c) || c == '\r' || c == '\n' || c == kSUB;
  });
  if (onlyBlank) return;
  findings.Add(lines.EditorLineOfByte(sub), TSeverity::Error,
               "Ctrl+Z ends the data here: the text after it is never read");
}

std::string LowerAscii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return text;
}

// Why a line that is a marker but for blanks around it or capitals is none ("trailing blank",
// "capital letters"...); "" for any other line.
std::string WhyNoMarker(std::string_view line) {
  // A line with a tab before the marker and capitals in it gives "leading blank, capital letters".
  // An exact marker gives no reasons and so "".
  const size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos) return "";
  const size_t last = line.find_last_not_of(" \t");
  const std::string word(line.substr(first, last - first + 1));
  // Only ASCII capitals are folded before the marker is looked up.
  if (!IsMarker(LowerAscii(word))) return "";
  std::vector<std::string> reasons;
  if (first > 0) reasons.push_back("leading blank");
  if (last + 1 < line.size()) reasons.push_back("trailing blank");
  if (word != LowerAscii(word)) reasons.push_back("capital letters");
  std::string why;
  for (const std::string& reason : reasons)
    why += (why.empty() ? "" : ", ") + reason;
  return why;
}

// "$word": meant as a marker, surely, but none that anketa knows ("$1F" is a number).
bool LooksLikeUnknownMarker(std::string_view line) {
  // A "$" alone, or a line with blanks before the "$", is not taken as an unknown marker.
  if (line.size() < 2 || line[0] != '$') return false;
  const bool word = std::all_of(line.begin() + 1, line.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
  });
  int ignored;
  return word && !TryStrToInt(std::string(line), ignored);
}

} // namespace

// Counted without a branch per byte: none in a file of CR LF, the common case.
size_t LoneLfs(std::string_view data) {
  const auto* d = reinterpret_cast<const unsigned char*>(data.data());
  // Only the first byte has no byte before it. Each later LF counts unless a CR precedes it, and
  // the two tests are joined with & rather than a branch. For "a\nb\r\nc" the count is 1.
  size_t lone = !data.empty() && d[0] == '\n';
  for (size_t i = 1; i < data.size(); ++i)
    lone += (d[i] == '\n') & (d[i - 1] != '\r');
  return lone;
}

void CheckBytes(std::string_view bytes, const TFileLines& lines, TFindings& findings) {
  // The encoding is judged from all the bytes, after a SUB too, while the line ends are judged
  // only from the data before it.
  const size_t sub = lines.Sub();
  CheckEncoding(bytes, lines, findings);
  CheckLineEnds(lines.Data(), lines, findings);
  if (sub != std::string_view::npos) CheckTextAfterSub(bytes, sub, lines, findings);
}

void CheckMarkerLookalikes(const TFileLines& lines, TFindings& findings) {
  // Known markers never reach DollarLines. A lookalike of a marker is an error, while an unknown
  // "$word" is only a warning.
  for (int i : lines.DollarLines()) {
    const std::string_view line = lines.Text(i);
    if (std::string why = WhyNoMarker(line); !why.empty()) {
      findings.Add(lines.EditorLine(i), TSeverity::Error,
                   Quote(line) + " is not a marker (" + why + ")");
    } else if (LooksLikeUnknownMarker(line)) {
      findings.Add(lines.EditorLine(i), TSeverity::Warning,
                   Quote(line) + " is no marker anketa knows: the line is read as text");
    }
  }
}
