// The form data reader on any text: the parser over the whole syntax (objects, properties,
// strings with #nnn codes joined by +, sets, lists, binary data, collections), then the
// reader into the program's own forms, whose classes and setters act as they do at start-up.
// Reading ends in a form or in a read error that names the place; a picture that does not
// decode fails the way the picture classes say.
#include <strings.h>

#include "app/Unit1.h"
#include "components/MarkForm.h"
#include "fuzz_support.h"
#include "support/program_lifetime.h"
#include "vcl/exceptions.h"
#include "vcl/form_parser.h"
#include "vcl/form_reader.h"
#include "win32/headless/headless.h"

namespace {

// The program ends where form data arms a second single-instance guard; here the input does.
struct ProgramEnded {};

template <class T> void ReadInto(std::string_view text, const std::string& source) {
  vcl::RegisterClass<T>();
  T* form = new T(Application); // the application frees it, read or not
  vcl::ReadComponentFromText(form, text, source);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ::setenv("XDG_RUNTIME_DIR", Scratch().Path().c_str(), 1);
  vcl::SetExitProc([](int) { throw ProgramEnded{}; });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string top;
  try {
    top = vcl::ParseForm(text, "fuzz.dfm").ClassName;
  } catch (const EReadError&) {
    return 0;
  }
  headless::Install();
  try {
    if (strcasecmp(top.c_str(), "TMark") == 0)
      ReadInto<TMark>(text, "MarkForm.dfm");
    else
      ReadInto<TForm1>(text, "Unit1.dfm");
  } catch (const EReadError&) {
  } catch (const EInvalidGraphic&) {
  } catch (const ProgramEnded&) {
  }
  Application->DestroyComponents();
  ReleaseProgramHandles();
  return 0;
}
