// The library's small standard dialogs.
#pragma once

#include <string>

// A modal form captioned ACaption with APrompt above a field that starts with Value, and the
// buttons "OK" (also Enter) and "Cancel" (also Escape). OK puts the field's text in Value and
// returns true; Cancel or closing leaves Value as it was and returns false.
bool InputQuery(const std::string& ACaption, const std::string& APrompt, std::string& Value);
// The same, answering the text typed, or ADefault when cancelled.
std::string InputBox(const std::string& ACaption, const std::string& APrompt,
                     const std::string& ADefault);
