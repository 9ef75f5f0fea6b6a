#include "vcl/exception_hook.h"

namespace vcl {

namespace {

// A function-local static: the application is made during static initialisation.
TExceptionHook& InstalledHook() {
  static TExceptionHook hook;
  return hook;
}

} // namespace

void SetExceptionHook(TExceptionHook Hook) {
  InstalledHook() = std::move(Hook);
}

void HandleAppException(TObject* Sender) {
  if (InstalledHook()) InstalledHook()(Sender);
}

} // namespace vcl
