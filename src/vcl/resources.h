// Resources built into the executable: form data and the pictures it names.
// The build generates a source file per embedded file that registers it by name at start-up
// (cmake/EmbedResources.cmake); tests may register their own.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// FindResource is a macro of the system header: every unit has to see it, or this one
// would be defined under one name and called under another.
#include <windows.h>

namespace vcl {

// Keeps a pointer to Data, which must outlive the program (static arrays do).
void RegisterResource(const std::string& Name, const void* Data, size_t Size);
// Names compare without regard to case; nullptr when there is none.
const std::string_view* FindResource(const std::string& Name);
std::vector<std::string> ResourceNames();

// Registers at static-initialisation time; the generated sources define one of these each.
struct TResourceRegistration {
  TResourceRegistration(const char* Name, const void* Data, size_t Size) {
    RegisterResource(Name, Data, Size);
  }
};

} // namespace vcl
