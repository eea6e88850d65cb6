// The memory Bullet takes for itself (pairs, manifolds, the broadphase's nodes, its growing
// arrays), kept in the process once freed and handed out again, so that a steady step that
// makes and drops pairs takes nothing from the heap. Internal to the physics folder.
#pragma once

#include <cstddef>

namespace engine {

class BulletAllocator {
 public:
  // Makes Bullet allocate here from now on. Called before Bullet's first allocation (at the
  // physics library's load), since a block must be freed by the allocator that made it. A
  // build under the address sanitizer leaves Bullet on the heap, where a block used after it
  // was freed is caught.
  static void Install();

  // Blocks up to LARGEST_KEPT bytes come back from a list of freed blocks of their size class
  // when it has one; larger ones (a road's bounding volume tree) are the heap's.
  static void* Allocate(std::size_t bytes);
  static void Free(void* block);

  static constexpr std::size_t LARGEST_KEPT = 64 * 1024;
};

}  // namespace engine
