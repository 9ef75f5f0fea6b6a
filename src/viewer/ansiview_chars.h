// The characters of a stored line in the viewer's code page and the cells they take on the
// screen, written once for the painter, the layout and the clipboard.
//
// In a single-byte code page (1251, 1252, 437, 866, 20866, 28591 ...) a byte is a character.
// In UTF-8 (65001) a character is a code point, and a byte that starts no valid sequence is
// a character of its own, shown as U+FFFD. On the screen a character takes the cells of its
// Unicode width (AnsiCharCells): 2 for an East Asian wide character, 0 for a combining mark,
// which joins the character before it, 1 for any other. Positions in a line (columns, the
// longest line, the selection) count characters, as they count bytes in Windows-1251.
#pragma once

#include <string>
#include <string_view>
#include <vector>
#include <windows.h>

constexpr UINT kAnsiViewCodePage = 1251;
constexpr UINT kUtf8CodePage = 65001;

// One character of a line: the byte it starts at and its code point.
struct TAnsiChar {
  size_t Byte = 0;
  char32_t Code = 0;
};

// The characters of Line, in order.
std::vector<TAnsiChar> AnsiChars(std::string_view Line, UINT CodePage);
// AnsiChars one character at a time, without building a list.
class TAnsiCharReader {
public:
  explicit TAnsiCharReader(UINT CodePage);
  // The character that starts at byte At of Text: its code point goes to Code, and the result
  // is the bytes it takes (at least one).
  size_t Next(std::string_view Text, size_t At, char32_t& Code) const;

private:
  // The code points of the 256 bytes of a single-byte code page; none for UTF-8.
  const char32_t* FByteCodes = nullptr;
};
// How many characters Line holds: its length in bytes for a single-byte code page.
int AnsiCharCount(std::string_view Line, UINT CodePage);
// The byte where character Index (0-based) starts; the line's length at or past its end.
size_t AnsiCharByte(std::string_view Line, UINT CodePage, int Index);
// Line as UTF-16 for the W text calls. Code page 437 shows its control bytes as their
// pictures, all but tab, CR, LF and ESC, which keep their roles.
std::basic_string<WCHAR> AnsiWide(std::string_view Line, UINT CodePage);
// The cells one character takes (the platform's Unicode tables: ansiview_cells_*.cpp).
int AnsiCharCells(char32_t Code);
// The cells that characters [0, Index) of Line take, tab and escape text counted as they
// are stored, one cell per character of width 1.
int AnsiCellsBefore(std::string_view Line, UINT CodePage, int Index);
