// Reads form data into a component tree: each object is created with the form as owner and
// its enclosing object as parent, marked csLoading, given its properties in file order through
// the real setters, then its children; Loaded runs on every component once the form is read.
#pragma once

#include <string>
#include <string_view>

#include "vcl/component.h"

namespace vcl {

// Reads Text (from Source, named in messages) into Root, whose class must be the form data's.
void ReadComponentFromText(TComponent* Root, std::string_view Text, const std::string& Source);

// Finds the embedded form data whose top object is of the root's class and reads it.
// Returns false when there is none.
bool ReadComponentResource(TComponent* Root);

} // namespace vcl
