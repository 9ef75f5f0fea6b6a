/*
 * Keeps a single process-wide backend that is installed explicitly or made on first use by a
 * registered factory. Installing one also points the tick-count clock at that backend's NowMs, and
 * removing it clears that source. GetBackend makes and installs the default backend lazily, so
 * SetDefaultBackendFactory must run before the first GetBackend call that finds nothing installed.
 * Any failure to make the default backend surfaces as BackendUnavailable.
 */
#include "win32/user/backend.h"

#include "win32/kernel/tick_count.h"

namespace win32 {

namespace {

std::unique_ptr<Backend>& Installed() {
  static std::unique_ptr<Backend> backend;
  return backend;
}

std::function<std::unique_ptr<Backend>()>& Factory() {
  static std::function<std::unique_ptr<Backend>()> factory;
  return factory;
}

} // namespace

void InstallBackend(std::unique_ptr<Backend> backend) {
  Installed() = std::move(backend);
  if (Installed()) {
    Backend* b = Installed().get();
    // The lambda holds a raw pointer. This only works because replacing or clearing the backend
    // always passes through here and swaps the source.
    SetTickCountSource([b] { return b->NowMs(); });
  } else {
    SetTickCountSource({});
  }
}

bool HasBackend() {
  return Installed() != nullptr;
}

namespace {

// Whatever keeps the factory from making a backend comes out as BackendUnavailable, so that
// a program has one failure to report at start-up.
std::unique_ptr<Backend> MakeDefaultBackend() {
  if (!Factory())
    throw BackendUnavailable(
        "no display backend: install one (headless::Install) or link the X11 backend");
  std::unique_ptr<Backend> made;
  try {
    // A factory's own BackendUnavailable passes through with its reason. Other std::exceptions are
    // rewrapped, and a null result is refused below.
    made = Factory()();
  } catch (const BackendUnavailable&) {
    throw;
  } catch (const std::exception& e) {
    throw BackendUnavailable(std::string("the display could not be started: ") + e.what());
  }
  if (!made) throw BackendUnavailable("the display could not be started");
  return made;
}

} // namespace

Backend& GetBackend() {
  // The default is made only when nothing is installed, so an explicit InstallBackend always wins.
  if (!Installed()) InstallBackend(MakeDefaultBackend());
  return *Installed();
}

void SetDefaultBackendFactory(std::function<std::unique_ptr<Backend>()> factory) {
  Factory() = std::move(factory);
}

} // namespace win32
