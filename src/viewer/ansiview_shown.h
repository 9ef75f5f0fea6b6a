// A stored line as the viewer shows it: the characters that are drawn (escape sequences take
// none), each with its place in the stored line and the cells it covers on the screen, and
// the same characters as UTF-8 text. Selection, copy and search by what is shown go through
// this one mapping; it follows the painter exactly, cell for cell:
//   - the text between escape sequences is drawn in runs; in a run a character takes the
//     cells of its width (ansiview_chars.h) and a tab reaches the next stop, every eight cells
//     from the text origin;
//   - the next run starts where the previous one ends with its tabs one cell wide, so it may
//     be drawn over a tab's blank stretch: a cell shows the last character drawn on it.
// Columns are 1-based character positions in the stored line; cells are 0-based from the
// text origin.
#pragma once

#include <string>
#include <string_view>
#include <vector>
#include <windows.h>

// One character drawn.
struct TAnsiShownChar {
  size_t Byte = 0;   // where it starts in the stored line
  size_t Bytes = 0;  // how many bytes of the stored line it is
  char32_t Code = 0; // the character drawn
  int Column = 0;    // the stored column it stands at
  int Cell = 0;      // its first cell
  int Cells = 0;     // the cells it covers: 0 for a combining mark, a tab up to its stop
  size_t Utf8 = 0;   // where it starts in Utf8()
};

// A range of stored columns, both ends included.
struct TAnsiColumns {
  int First = 0;
  int Last = 0;
};

class TAnsiShownLine {
public:
  TAnsiShownLine(std::string_view Line, UINT CodePage);

  const std::vector<TAnsiShownChar>& Chars() const { return FChars; }
  // The characters shown, in stored order, as UTF-8.
  const std::string& Utf8() const { return FUtf8; }
  // The cells from the text origin to the end of the rightmost character drawn.
  int Width() const { return FWidth; }
  // The characters of the stored line, escape text included.
  int Columns() const { return FColumns; }

  // The column a cell stands for: the character shown on it (a wide character's second cell
  // gives the character's column). Right of the text one column a cell follows the line's
  // last, so a point past the end selects nothing there; left of the text, Cell + 1.
  int ColumnAt(int Cell) const;
  // The first cell of the characters shown from Column on, and the end (exclusive) of the
  // cells of those shown up to Column: what a selection from or to that column covers.
  // Columns outside the line go on one a cell, as in ColumnAt.
  int FirstCell(int Column) const;
  int EndCell(int Column) const;
  // The stored bytes of the characters shown at columns First..Last, escapes left out, with
  // the combining marks drawn on the last of them.
  std::string Text(int First, int Last) const;
  // The columns of the characters that bytes [From, To) of Utf8() touch; false when none.
  bool ColumnsOfUtf8(size_t From, size_t To, TAnsiColumns& Columns) const;

private:
  std::string FLine;
  std::vector<TAnsiShownChar> FChars;
  std::string FUtf8;
  int FWidth = 0;
  int FColumns = 0;
};

// The width of Line as drawn (TAnsiShownLine::Width), without keeping its characters.
int AnsiShownWidth(std::string_view Line, UINT CodePage);
