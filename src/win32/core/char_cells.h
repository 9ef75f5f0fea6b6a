// How many cells of a monospace grid a character takes, by the Unicode tables (utf8proc's,
// the same whatever the locale): 2 for East Asian wide and fullwidth characters, 0 for a
// combining mark, which sits on the character before it, 1 for every other character,
// control characters included (they keep a cell of their own).
#pragma once

namespace win32 {

int CharCells(char32_t cp);

} // namespace win32
