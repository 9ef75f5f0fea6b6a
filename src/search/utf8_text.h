// The little of UTF-8 the search needs: reading one code point, writing one, and stepping
// over a character. A byte that starts no valid sequence is read as a character of its own,
// so a broken line is searched, never refused.
#pragma once

#include <string>
#include <string_view>

namespace search {

// The code point at `pos` and how many bytes it takes; 0 bytes when the bytes there are not
// a valid, shortest sequence (the caller then takes one byte as it is).
struct Utf8Char {
  char32_t code = 0;
  size_t length = 0;
};
Utf8Char DecodeUtf8(std::string_view text, size_t pos);

// Writes the code point's bytes (one to four) at `out`; their count.
size_t EncodeUtf8(char32_t code, char* out);
void AppendUtf8(std::string& out, char32_t code);

bool IsValidUtf8(std::string_view text);

// The first character boundary at or after `pos`: the end of a valid character `pos` lies
// inside, else `pos` itself (a byte that starts no valid sequence is a character of its own);
// at most the text's length.
size_t CharBoundaryFrom(std::string_view text, size_t pos);
// The boundary after the character that starts at `pos`.
size_t NextCharBoundary(std::string_view text, size_t pos);

} // namespace search
