// SHA-256 of a byte string, for naming the exact questionnaire an attempt was taken on.
#pragma once

#include <string>
#include <string_view>

namespace journal {

// Lower-case hexadecimal, 64 characters.
std::string Sha256Hex(std::string_view bytes);

} // namespace journal
