// Random (version 4) UUIDs from the system's random source.
#pragma once

#include <string>

namespace journal {

// "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx", lower case. Throws std::runtime_error when the
// system gives no random bytes.
std::string NewUuid();

} // namespace journal
