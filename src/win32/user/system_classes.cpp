#include "win32/user/system_classes.h"

namespace win32 {

namespace {

// One call per standard control class.
void RegisterSystemClasses() {}

} // namespace

void EnsureSystemClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterSystemClasses();
}

} // namespace win32
