// The code page ansiview reads its text in, and the conversions between the window's
// Windows-1251 text and UTF-8. Unless one is given, the start of the text decides the code page
// once (the first 64 KiB, or the whole of a shorter text): UTF-8 when that is valid UTF-8, else
// Windows-1251; a file named *.ans is code page 437.
#pragma once

#include <optional>
#include <string>
#include <windows.h>

// How much of the start of a text decides its code page.
constexpr size_t kCodePageHead = 64 * 1024;

// The code page for an --encoding name: 0 for "auto", nothing for a name not known.
std::optional<UINT> EncodingCodePage(const std::string& name);

// The code page of a text that starts with `head`: `whole` when head is all of it (else a
// character cut off at its end is no fault), `ans` for a file named *.ans.
UINT DecideCodePage(const std::string& head, bool whole, bool ans);
bool IsAnsName(const std::string& path);

// UTF-8 text in Windows-1251, with "?" for the characters that code page lacks; nothing when
// the text is not valid UTF-8.
std::optional<std::string> Utf8ToAnsi(const std::string& text);
// Windows-1251 text in UTF-8.
std::string AnsiToUtf8(const std::string& text);
