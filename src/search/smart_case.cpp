#include "search/smart_case.h"

#include "search/case_fold.h"
#include "search/utf8_text.h"

namespace search {
namespace {

bool IsCapitalAt(std::string_view text, size_t pos) {
  const Utf8Char ch = DecodeUtf8(text, pos);
  return ch.length != 0 && IsCapital(ch.code);
}

bool StartsWith(std::string_view text, size_t pos, std::string_view prefix) {
  return text.substr(pos, prefix.size()) == prefix;
}

// The position after the first `close` at or after `pos`, or the end.
size_t After(std::string_view text, size_t pos, char close) {
  const size_t found = text.find(close, pos);
  return found == std::string_view::npos ? text.size() : found + 1;
}

// The position after the escape that starts with the backslash at `pos`. \Q...\E quotes
// letters, which count: only the \Q is stepped over.
size_t AfterEscape(std::string_view text, size_t pos) {
  if (pos + 1 >= text.size()) return text.size();
  const char letter = text[pos + 1];
  const bool braced = pos + 2 < text.size() && text[pos + 2] == '{';
  if (braced && std::string_view("pPxoNgk").find(letter) != std::string_view::npos)
    return After(text, pos + 3, '}');
  if ((letter == 'k' || letter == 'g') && pos + 2 < text.size() &&
      (text[pos + 2] == '<' || text[pos + 2] == '\''))
    return After(text, pos + 3, text[pos + 2] == '<' ? '>' : '\'');
  return NextCharBoundary(text, pos + 1);
}

// The position after the name of a named group or a verb that starts at `pos`, or `pos`.
size_t AfterName(std::string_view text, size_t pos) {
  if (StartsWith(text, pos, "(*")) return After(text, pos + 2, ')');
  for (std::string_view opener : {"(?P<", "(?P=", "(?P>", "(?&"})
    if (StartsWith(text, pos, opener))
      return After(text, pos + opener.size(), opener == "(?P<" ? '>' : ')');
  if (StartsWith(text, pos, "(?'")) return After(text, pos + 3, '\'');
  if (StartsWith(text, pos, "(?<") && pos + 3 < text.size() && text[pos + 3] != '=' &&
      text[pos + 3] != '!')
    return After(text, pos + 3, '>');
  return pos;
}

} // namespace

bool PlainHasCapital(std::string_view text) {
  for (size_t pos = 0; pos < text.size(); pos = NextCharBoundary(text, pos))
    if (IsCapitalAt(text, pos)) return true;
  return false;
}

bool RegexHasCapital(std::string_view text) {
  for (size_t pos = 0; pos < text.size();) {
    if (text[pos] == '\\') {
      pos = AfterEscape(text, pos);
    } else if (const size_t after = AfterName(text, pos); after != pos) {
      pos = after;
    } else if (IsCapitalAt(text, pos)) {
      return true;
    } else {
      pos = NextCharBoundary(text, pos);
    }
  }
  return false;
}

} // namespace search
