// Texts between the program's code page (Windows-1251) and UTF-8.
#pragma once

#include <string>

std::string AnsiToUtf8(const std::string& text);
// A character the code page has no place for becomes its default character.
std::string Utf8ToAnsi(const std::string& text);
