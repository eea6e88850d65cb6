// A value found by walking the object tree (the components above an element, whether it is
// nested), kept while the hierarchy's structure stays the same and found again after any
// object, component or parent changed. A copy starts with nothing found.
#pragma once

#include <cstdint>

#include "engine/core/Hierarchy.h"

namespace engine {

template <class T>
class TreeFinding {
 public:
  TreeFinding() = default;
  TreeFinding(const TreeFinding&) {}
  TreeFinding& operator=(const TreeFinding&) { return *this; }

  // The value, first refilled by `find(value)` when the structure changed since.
  template <class Find>
  const T& Get(Find find) {
    uint64_t version = Hierarchy::Current().StructureVersion();
    if (foundAt != version) {
      foundAt = version;
      find(value);
    }
    return value;
  }

 private:
  uint64_t foundAt = UINT64_MAX;  // the structure version it was found at; none yet
  T value{};
};

}  // namespace engine
