// Counts the heap blocks the process takes and gives back through operator new and delete,
// for code that must do neither (a sound device's callback, say). Linking the library that
// holds it replaces the global operators of the whole executable, so only programs that
// measure this link it.
#pragma once

#include <cstdint>

namespace engine {

struct AllocationCount {
  int64_t Allocations = 0;
  int64_t Frees = 0;

  AllocationCount operator-(const AllocationCount& before) const {
    return {Allocations - before.Allocations, Frees - before.Frees};
  }
};

// Every thread's since the start of the process.
AllocationCount AllocationsSoFar();

}  // namespace engine
