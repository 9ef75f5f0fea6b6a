// Lets a test answer message boxes instead of showing them. MessageBoxA asks the hook first;
// when it answers, no window is shown and its answer is returned.
#pragma once

#include <functional>
#include <optional>

#include <windef.h>

namespace win32 {

using MessageBoxHook =
    std::function<std::optional<int>(HWND owner, LPCSTR text, LPCSTR caption, UINT type)>;

void SetMessageBoxHook(MessageBoxHook hook); // an empty hook lets the boxes show again
std::optional<int> AskMessageBoxHook(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

} // namespace win32
