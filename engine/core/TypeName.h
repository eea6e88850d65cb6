// The simple class name of a type ("GameplayManager"), without namespaces or templates.
#pragma once

#include <string>
#include <typeinfo>

namespace engine {

std::string SimpleTypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
  return SimpleTypeName(typeid(T));
}

}  // namespace engine
