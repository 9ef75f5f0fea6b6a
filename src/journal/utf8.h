// The little of UTF-8 the journal needs: checking a text and measuring it for a table.
#pragma once

#include <string_view>

namespace journal {

bool IsUtf8(std::string_view text);
// Code points, for lining up columns; a byte that begins none counts as one.
size_t Utf8Length(std::string_view text);

} // namespace journal
