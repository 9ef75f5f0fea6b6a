// The program entry: the application titled "Test", its main window from form data, the loop.
#include <cstdio>

#include "app/Unit1.h"
#include "win32/x11/x11_register.h"

int main() {
  // The real display, unless a backend was installed before (none is, outside tests).
  win32::x11::Register();
  try {
    Application->Initialize();
    Application->SetTitle("Test");
    Application->CreateForm(Form1);
    Application->Run();
  } catch (const std::exception& e) {
    // Nothing to show a message box on (no display, say): the error goes to the terminal.
    std::fprintf(stderr, "anketa: %s\n", e.what());
    return 1;
  }
  return 0;
}
