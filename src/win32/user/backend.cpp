#include "win32/user/backend.h"

#include <stdexcept>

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
    SetTickCountSource([b] { return b->NowMs(); });
  } else {
    SetTickCountSource({});
  }
}

bool HasBackend() {
  return Installed() != nullptr;
}

Backend& GetBackend() {
  if (!Installed()) {
    if (!Factory())
      throw std::runtime_error(
          "no display backend: install one (headless::Install) or link the X11 backend");
    InstallBackend(Factory()());
    if (!Installed()) throw std::runtime_error("the default display backend could not start");
  }
  return *Installed();
}

void SetDefaultBackendFactory(std::function<std::unique_ptr<Backend>()> factory) {
  Factory() = std::move(factory);
}

} // namespace win32
