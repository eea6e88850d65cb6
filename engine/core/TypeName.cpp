/*
 * Demangles a type's name and cuts it down to the bare class name, falling back to the raw name.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string SimpleTypeName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, hence std::free.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string full = status == 0 && demangled ? demangled.get() : type.name();
  // Template arguments are not part of the simple name.
  if (auto angle = full.find('<'); angle != std::string::npos) full.erase(angle);
  // Done after the cut at '<', so "a::Box<b::C>" gives "Box" and not "C>".
  if (auto colons = full.rfind("::"); colons != std::string::npos) full.erase(0, colons + 2);
  return full;
}

}  // namespace engine
