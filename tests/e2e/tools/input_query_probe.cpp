// InputQuery on the display, for the end-to-end tests: prints "OK " or "CANCEL " and the value
// it left (Windows-1251 bytes), then a new line.
#include <cstdio>
#include <string>

#include "startup/platform_start.h"
#include "vcl/dialogs.h"
#include "vcl/forms.h"

int main(int argc, char* argv[]) {
  std::string value = argc > 1 ? argv[1] : "";
  StartPlatform();
  Application->Initialize();
  Application->SetTitle("Test");
  bool ok = InputQuery("Query", "Code:", value);
  std::printf("%s %s\n", ok ? "OK" : "CANCEL", value.c_str());
  return 0;
}
