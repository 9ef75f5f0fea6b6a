// ansiview: a text file, or standard input, in a window filled by one text viewer.
#include <cstdio>
#include <iostream>

#include "ansiview_app/ViewerForm.h"
#include "ansiview_app/arguments.h"
#include "startup/platform_start.h"

int main(int argc, char* argv[]) {
  TViewerOptions options;
  if (std::optional<int> exitCode =
          ReadArguments({argv + 1, argv + argc}, options, std::cout, std::cerr))
    return *exitCode;
  const std::string& file = options.file;
  // A text that cannot be read is told before any window opens.
  std::unique_ptr<TLogSource> source;
  try {
    source = TLogSource::Open(file);
  } catch (const std::exception& e) {
    std::cerr << "ansiview: " << e.what() << "\n";
    return 2;
  }
  StartPlatform();
  try {
    Application->Initialize();
    Application->SetTitle("ansiview");
    Application->CreateForm(ViewerForm);
    ViewerForm->ShowSource(std::move(source), options, file == "-" ? "standard input" : file);
    Application->Run();
  } catch (const std::exception& e) {
    // Nothing to show a message box on (no display, say): the error goes to the terminal.
    std::fprintf(stderr, "ansiview: %s\n", e.what());
    return 1;
  }
  return 0;
}
