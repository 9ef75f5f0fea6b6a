// The program entry: the application titled "Test", its main window from form data, the loop.
#include <cstdio>
#include <iostream>

#include "app/Unit1.h"
#include "app/options.h"
#include "startup/platform_start.h"

int main(int argc, char* argv[]) {
  // Options are carried out before anything opens a display; a folder or file named on the
  // command line is where the window starts, and the file is what it reads.
  if (std::optional<int> exitCode =
          RunOptions({argv + 1, argv + argc}, TForm1::QuestionnaireName, std::cout, std::cerr))
    return *exitCode;
  StartPlatform();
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
