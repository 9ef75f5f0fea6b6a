// Where GetTickCount reads its time from; a headless backend swaps in a virtual clock.
#pragma once

#include <functional>

#include <windef.h>

namespace win32 {

// Installs the clock behind GetTickCount. An empty function restores the default,
// CLOCK_MONOTONIC in milliseconds truncated to 32 bits.
void SetTickCountSource(std::function<DWORD()> source);

} // namespace win32
