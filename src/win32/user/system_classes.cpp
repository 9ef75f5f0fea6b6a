#include "win32/user/system_classes.h"

#include "win32/user/controls.h"

namespace win32 {

namespace {

// One call per standard control class.
void RegisterSystemClasses() { RegisterControlClasses(); }

} // namespace

void EnsureSystemClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterSystemClasses();
}

} // namespace win32
