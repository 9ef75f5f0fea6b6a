#include "vcl/system.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace vcl {

std::string DemangledName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string result = status == 0 && name ? name.get() : type.name();
  // Only the last part of a qualified name: form data speaks of "TForm1", not "app::TForm1".
  std::string::size_type colon = result.rfind("::");
  if (colon != std::string::npos) result.erase(0, colon + 2);
  return result;
}

} // namespace vcl

void TObject::Free() {
  BeforeDestruction();
  delete this;
}

#include "vcl/exceptions.h"

void vcl::ThrowInvalidCast() {
  throw EInvalidCast("Invalid class typecast");
}
