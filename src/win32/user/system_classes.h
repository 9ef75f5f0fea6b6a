// The window classes every program has without registering them (the standard controls).
#pragma once

namespace win32 {

// Registers them the first time a class is looked up; later calls do nothing.
void EnsureSystemClasses();

} // namespace win32
