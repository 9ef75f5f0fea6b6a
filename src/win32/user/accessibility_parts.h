// What the files of the accessibility model share: the kind of control behind a window and
// the answer of its hook.
#pragma once

#include <optional>

#include "win32/user/accessibility.h"
#include "win32/user/window.h"

namespace win32 {

enum class ControlKind { kOther, kButton, kStatic, kListBox, kEdit, kMessageBox };
ControlKind KindOfWindow(const Window* w);

// The hook's answer for a window that has one (accessibility_hooks.cpp).
std::optional<AccessibleInfo> HookInfoOf(HWND hwnd);
void ForgetAccessibleHook(HWND hwnd);

// The roles a user works with: they take the focus, and a label before them names them.
bool IsControlRole(AccRole role);

// The window's role from its class and style, or from its hook.
AccRole WindowRole(const Window* w, const std::optional<AccessibleInfo>& info);

// The parts of a window that are no windows: how many windowless children its hook gives,
// and how many items a list box holds (accessibility_tree.cpp).
int WindowlessCount(const std::optional<AccessibleInfo>& info);
int ListItemCount(HWND hwnd);
// The index among a list box's children of its first item: after the windowless children and
// the child windows.
int FirstItemChild(HWND hwnd);

// Windows-1251 window text shown to a reader: the mnemonic marker gone, in UTF-8.
std::string ReadableText(const std::string& cp1251, bool strip_marker = true);

} // namespace win32
