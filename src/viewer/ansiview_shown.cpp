#include "viewer/ansiview_shown.h"

#include <algorithm>
#include <limits>

#include "viewer/ansiview_chars.h"
#include "viewer/ansiview_escape_reader.h"

namespace {

constexpr int kTabCells = 8;
const std::function<void(int)> kIgnoreColours = [](int) {};

void AppendUtf8(std::string& Out, char32_t Code) {
  if (Code < 0x80) {
    Out += static_cast<char>(Code);
  } else if (Code < 0x800) {
    Out += static_cast<char>(0xC0 | (Code >> 6));
    Out += static_cast<char>(0x80 | (Code & 0x3F));
  } else if (Code < 0x10000) {
    Out += static_cast<char>(0xE0 | (Code >> 12));
    Out += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (Code & 0x3F));
  } else {
    Out += static_cast<char>(0xF0 | (Code >> 18));
    Out += static_cast<char>(0x80 | ((Code >> 12) & 0x3F));
    Out += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (Code & 0x3F));
  }
}

// Calls Visit(character, byte in Line, bytes, first cell, cells) for every character drawn,
// in order, and gives the width of the line as drawn. Cells add up in 64 bits and are held to
// the range of int: a line of gigabytes only ever shows its start.
template <class F> int WalkShown(std::string_view Line, UINT CodePage, F Visit) {
  const TAnsiCharReader reader(CodePage);
  int64_t run = 0, width = 0;
  auto held = [](int64_t Cells) {
    return static_cast<int>(std::min<int64_t>(Cells, std::numeric_limits<int>::max() / 2));
  };
  ReadAnsiSegments(
      Line,
      [&](std::string_view Segment) {
        const size_t start = static_cast<size_t>(Segment.data() - Line.data());
        int64_t pen = run, plain = 0;
        for (size_t at = 0; at < Segment.size();) {
          char32_t code = 0;
          const size_t bytes = reader.Next(Segment, at, code);
          const int own = AnsiCharCells(code);
          const int64_t cells = code == U'\t' ? (pen / kTabCells + 1) * kTabCells - pen : own;
          Visit(code, start + at, bytes, held(pen), held(cells));
          at += bytes;
          pen += cells;
          plain += own;
          width = std::max(width, pen);
        }
        // A run advances by its characters' own widths, a tab's included.
        run += plain;
      },
      kIgnoreColours);
  return held(width);
}

} // namespace

TAnsiShownLine::TAnsiShownLine(std::string_view Line, UINT CodePage) : FLine(Line) {
  // The stored characters, to find the column of a byte drawn: in a single-byte code page
  // the byte is the character.
  const bool utf8 = CodePage == kUtf8CodePage;
  const std::vector<TAnsiChar> stored = utf8 ? AnsiChars(Line, CodePage) : std::vector<TAnsiChar>{};
  FColumns = utf8 ? static_cast<int>(stored.size()) : static_cast<int>(Line.size());
  size_t k = 0;
  FWidth = WalkShown(FLine, CodePage,
                     [&](char32_t Code, size_t Byte, size_t Bytes, int Cell, int Cells) {
                       int column = static_cast<int>(Byte) + 1;
                       if (utf8) {
                         while (k + 1 < stored.size() && stored[k + 1].Byte <= Byte)
                           ++k;
                         column = static_cast<int>(k) + 1;
                       }
                       FChars.push_back({Byte, Bytes, Code, column, Cell, Cells, FUtf8.size()});
                       AppendUtf8(FUtf8, Code);
                     });
}

int TAnsiShownLine::ColumnAt(int Cell) const {
  if (Cell < 0) return Cell + 1;
  // The last character drawn on the cell is the one that shows.
  for (auto c = FChars.rbegin(); c != FChars.rend(); ++c)
    if (c->Cells > 0 && c->Cell <= Cell && Cell - c->Cell < c->Cells) return c->Column;
  if (Cell >= FWidth) return FColumns + 1 + (Cell - FWidth);
  for (const TAnsiShownChar& c : FChars)
    if (c.Cell >= Cell) return c.Column;
  return FColumns + 1;
}

int TAnsiShownLine::FirstCell(int Column) const {
  if (Column < 1) return Column - 1;
  if (Column > FColumns) return FWidth + (Column - FColumns - 1);
  int first = FWidth;
  for (const TAnsiShownChar& c : FChars)
    if (c.Column >= Column) first = std::min(first, c.Cell);
  return first;
}

int TAnsiShownLine::EndCell(int Column) const {
  if (Column < 1) return Column;
  if (Column > FColumns) return FWidth + (Column - FColumns);
  int end = 0;
  for (const TAnsiShownChar& c : FChars)
    if (c.Column <= Column) end = std::max(end, c.Cell + c.Cells);
  return end;
}

std::string TAnsiShownLine::Text(int First, int Last) const {
  std::string text;
  bool joined = false; // a combining mark goes with the character it is drawn on
  for (const TAnsiShownChar& c : FChars) {
    joined = (c.Column >= First && c.Column <= Last) || (joined && c.Cells == 0);
    if (joined) text.append(FLine, c.Byte, c.Bytes);
  }
  return text;
}

bool TAnsiShownLine::ColumnsOfUtf8(size_t From, size_t To, TAnsiColumns& Columns) const {
  bool found = false;
  for (size_t i = 0; i < FChars.size(); ++i) {
    const size_t end = i + 1 < FChars.size() ? FChars[i + 1].Utf8 : FUtf8.size();
    if (FChars[i].Utf8 >= To || end <= From) continue;
    if (!found) Columns = {FChars[i].Column, FChars[i].Column};
    Columns.First = std::min(Columns.First, FChars[i].Column);
    Columns.Last = std::max(Columns.Last, FChars[i].Column);
    found = true;
  }
  return found;
}

int AnsiShownWidth(std::string_view Line, UINT CodePage) {
  return WalkShown(Line, CodePage, [](char32_t, size_t, size_t, int, int) {});
}
