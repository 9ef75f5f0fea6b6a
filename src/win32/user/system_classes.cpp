/*
 * Registers the standard control classes once, as global classes, then marks every class that
 * exists at that point as a system class. The guard flag is set before registering, so a call made
 * during registration returns at once.
 */
#include "win32/user/system_classes.h"

#include <windows.h>

#include "win32/user/button.h"
#include "win32/user/edit.h"
#include "win32/user/listbox.h"
#include "win32/user/message_box.h"
#include "win32/user/static.h"
#include "win32/user/window.h"

namespace win32 {

namespace {

void RegisterControl(LPCSTR name, WNDPROC proc, UINT style) {
  WNDCLASSA wc{};
  wc.style = style | CS_GLOBALCLASS;
  wc.lpfnWndProc = proc;
  wc.lpszClassName = name;
  RegisterClassA(&wc);
}

// BUTTON, STATIC, LISTBOX, EDIT and the message box's dialog class.
void RegisterSystemClasses() {
  RegisterControl("Button", ButtonWndProc, CS_DBLCLKS);
  RegisterControl("Static", StaticWndProc, 0);
  RegisterControl("ListBox", ListBoxWndProc, CS_DBLCLKS);
  RegisterControl("Edit", EditWndProc, CS_DBLCLKS);
  RegisterMessageBoxClass();
}

} // namespace

void EnsureSystemClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterSystemClasses();
  // Every class in the table is marked, including any the program registered before the first
  // call.
  for (auto& [key, cls] : WS().classes)
    cls->system = true;
}

} // namespace win32
