// org.a11y.atspi.Text and EditableText: a node's text by characters, words and lines, and an
// EDIT's text set by a reader.
#include <algorithm>
#include <cstring>
#include <tuple>

#include "win32/atspi/atspi_state.h"
#include "win32/core/cp1251.h"

namespace win32::atspi {

namespace {

// The values are the protocol's boundary numbers as they arrive in a call. PieceAt treats the
// start and end variants alike, and any value below kLineStart other than kChar takes the word
// rules.
enum Boundary { kChar = 0, kWordStart = 1, kWordEnd = 2, kLineStart = 5, kLineEnd = 6 };

bool Is(const Call& c, const char* member) {
  return std::strcmp(c.member, member) == 0;
}

// Decodes the node's UTF-8 text into code points, so every offset on these interfaces counts
// characters rather than bytes.
std::u32string Characters(const AccNode& n) {
  std::string utf8 = AccTextOf(n);
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();)
    out += NextUtf8(utf8, i);
  return out;
}

std::string Utf8(const std::u32string& text) {
  std::string out;
  for (char32_t ch : text)
    AppendUtf8(out, ch);
  return out;
}

// The piece of `text` around `offset` for a boundary type: a character, a word with the
// spaces after it, or a line with its end.
std::pair<int, int> PieceAt(const std::u32string& text, int offset, std::uint32_t boundary) {
  int size = static_cast<int>(text.size());
  // An offset past the end is pulled back to the end, where kChar gives the empty piece {size,
  // size}.
  offset = std::clamp(offset, 0, size);
  if (boundary == kChar) return {offset, std::min(offset + 1, size)};
  bool lines = boundary >= kLineStart;
  auto breaks = [&](int i) {
    char32_t ch = text[i];
    return lines ? ch == U'\n' : (ch == U' ' || ch == U'\n' || ch == U'\t');
  };
  // Walks back to the break before the offset and forward to the next one. In "ab cd" with a word
  // boundary, offset 1 gives start 0 and end 2, and the loop below then takes the space, giving
  // {0, 3}, "ab ". Offset 2, on the space itself, also gives {0, 3}, since a break belongs to the
  // piece before it.
  int start = offset;
  while (start > 0 && !breaks(start - 1))
    --start;
  int end = offset;
  while (end < size && !breaks(end))
    ++end;
  // Words take every following space, tab or newline; lines stop after one newline, so an empty
  // line stays a piece of its own.
  while (end < size && breaks(end)) {
    ++end;
    if (lines) break;
  }
  return {start, end};
}

int ReplyPiece(const Call& c, const AccNode& n, int shift) {
  int offset = 0;
  std::uint32_t boundary = 0;
  sd_bus_message_read(c.m, "iu", &offset, &boundary);
  std::u32string text = Characters(n);
  auto [start, end] = PieceAt(text, offset, boundary);
  // The piece before is the one holding the character just ahead of start. In "ab cd", offset 4
  // gives {3, 5}, and the piece before is found at 2, which gives {0, 3}. At the very beginning
  // the answer is the empty {0, 0}.
  if (shift < 0)
    std::tie(start, end) = start > 0 ? PieceAt(text, start - 1, boundary) : std::pair{0, 0};
  // The piece after is the one starting at end. In "ab cd", offset 0 gives {0, 3}, and the piece
  // after is found at 3, which gives {3, 5}. At the end of the text the answer is the empty {size,
  // size}.
  if (shift > 0) {
    int size = static_cast<int>(text.size());
    std::tie(start, end) = end < size ? PieceAt(text, end, boundary) : std::pair{size, size};
  }
  std::string piece = Utf8(text.substr(start, end - start));
  // GetStringAtOffset replies with the three values wrapped in one struct; the other calls reply
  // with three separate values.
  if (Is(c, "GetStringAtOffset"))
    return sd_bus_reply_method_return(c.m, "(sii)", piece.c_str(), start, end);
  return sd_bus_reply_method_return(c.m, "sii", piece.c_str(), start, end);
}

int ReplyExtents(const Call& c, const AccNode& n, const char* args) {
  int a = 0, b = 0;
  std::uint32_t coords = 0;
  if (std::strcmp(args, "iu") == 0)
    sd_bus_message_read(c.m, args, &a, &coords);
  else
    sd_bus_message_read(c.m, args, &a, &b, &coords);
  RECT r = AccBoundsOf(n);
  return sd_bus_reply_method_return(c.m, "iiii", r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// Out-of-range bounds are pulled into the text, and an end before start becomes an insertion at
// start. For example, "hello" with (1, 3) and "X" becomes "hXlo". The whole text is rewritten
// through AccSetText, whose result becomes the reply.
bool ReplaceText(const AccNode& n, int start, int end, const std::string& with) {
  std::u32string text = Characters(n);
  int size = static_cast<int>(text.size());
  start = std::clamp(start, 0, size);
  end = std::clamp(end, start, size);
  return AccSetText(n, Utf8(text.substr(0, start)) + with + Utf8(text.substr(end)));
}

} // namespace

int CharacterCount(const AccNode& n) {
  return static_cast<int>(Characters(n).size());
}

std::string TextRange(const AccNode& n, int start, int end) {
  std::u32string text = Characters(n);
  int size = static_cast<int>(text.size());
  // A negative end, or one past the text, means the end of the text, so (0, -1) reads all of it;
  // start is then pulled into [0, end].
  if (end < 0 || end > size) end = size;
  start = std::clamp(start, 0, end);
  return Utf8(text.substr(start, end - start));
}

bool ServeText(Call& c) {
  // Precondition: c.object holds a node, since it is dereferenced here; the same holds in
  // ServeEditableText.
  const AccNode& n = *c.object;
  if (Is(c, "GetText")) {
    int start = 0, end = -1;
    sd_bus_message_read(c.m, "ii", &start, &end);
    return sd_bus_reply_method_return(c.m, "s", TextRange(n, start, end).c_str()) >= 0;
  }
  if (Is(c, "GetCharacterAtOffset")) {
    int offset = 0;
    sd_bus_message_read(c.m, "i", &offset);
    std::u32string text = Characters(n);
    // Offsets outside the text answer character 0.
    int ch =
        offset >= 0 && offset < static_cast<int>(text.size()) ? static_cast<int>(text[offset]) : 0;
    return sd_bus_reply_method_return(c.m, "i", ch) >= 0;
  }
  if (Is(c, "GetTextAtOffset") || Is(c, "GetStringAtOffset")) return ReplyPiece(c, n, 0) >= 0;
  if (Is(c, "GetTextBeforeOffset")) return ReplyPiece(c, n, -1) >= 0;
  if (Is(c, "GetTextAfterOffset")) return ReplyPiece(c, n, 1) >= 0;
  if (Is(c, "GetCharacterExtents")) return ReplyExtents(c, n, "iu") >= 0;
  if (Is(c, "GetRangeExtents")) return ReplyExtents(c, n, "iiu") >= 0;
  if (Is(c, "GetOffsetAtPoint")) return sd_bus_reply_method_return(c.m, "i", -1) >= 0;
  if (Is(c, "GetNSelections")) return sd_bus_reply_method_return(c.m, "i", 0) >= 0;
  if (Is(c, "GetSelection")) return sd_bus_reply_method_return(c.m, "ii", 0, 0) >= 0;
  if (Is(c, "SetCaretOffset") || Is(c, "AddSelection") || Is(c, "RemoveSelection") ||
      Is(c, "SetSelection"))
    return sd_bus_reply_method_return(c.m, "b", false) >= 0;
  if (Is(c, "GetDefaultAttributes") || Is(c, "GetDefaultAttributeSet"))
    return sd_bus_reply_method_return(c.m, "a{ss}", 0) >= 0;
  if (Is(c, "GetAttributeValue")) return sd_bus_reply_method_return(c.m, "s", "") >= 0;
  if (Is(c, "GetAttributes") || Is(c, "GetAttributeRun"))
    return sd_bus_reply_method_return(c.m, "a{ss}ii", 0, 0, CharacterCount(n)) >= 0;
  // Members not handled here get no reply, and false tells the caller so.
  return false;
}

bool ServeEditableText(Call& c) {
  const AccNode& n = *c.object;
  if (Is(c, "SetTextContents")) {
    const char* text = "";
    sd_bus_message_read(c.m, "s", &text);
    return sd_bus_reply_method_return(c.m, "b", AccSetText(n, text)) >= 0;
  }
  if (Is(c, "InsertText")) {
    int at = 0, length = 0;
    const char* text = "";
    sd_bus_message_read(c.m, "isi", &at, &text, &length);
    // Inserting is replacing the empty range [at, at].
    return sd_bus_reply_method_return(c.m, "b", ReplaceText(n, at, at, text)) >= 0;
  }
  if (Is(c, "DeleteText")) {
    int start = 0, end = 0;
    sd_bus_message_read(c.m, "ii", &start, &end);
    // Deleting is replacing the range with nothing.
    return sd_bus_reply_method_return(c.m, "b", ReplaceText(n, start, end, "")) >= 0;
  }
  return false;
}

} // namespace win32::atspi
