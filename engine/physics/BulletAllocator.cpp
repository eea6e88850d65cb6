#include "engine/physics/BulletAllocator.h"

#include <array>
#include <cstdlib>
#include <mutex>

#include <LinearMath/btAlignedAllocator.h>

namespace engine {

namespace {

// Each block starts with its size class, padded to the heap's own alignment so that what
// follows is aligned as malloc's blocks are.
constexpr std::size_t HEADER = alignof(std::max_align_t);
constexpr std::size_t SMALLEST = 32;

constexpr std::size_t BytesOf(std::size_t sizeClass) { return SMALLEST << sizeClass; }

// Classes double from SMALLEST to LARGEST_KEPT; UNKEPT marks a block of the heap's own.
constexpr std::size_t CountClasses() {
  std::size_t count = 1;
  while (BytesOf(count - 1) < BulletAllocator::LARGEST_KEPT) ++count;
  return count;
}
constexpr std::size_t CLASSES = CountClasses();
constexpr std::size_t UNKEPT = CLASSES;

struct FreeBlock {
  FreeBlock* next;
};

// Never destroyed: Bullet's objects held by process-wide caches may be freed while static
// destructors run.
struct Kept {
  std::mutex lock;
  std::array<FreeBlock*, CLASSES> free{};
};

Kept& KeptBlocks() {
  static Kept* kept = new Kept;
  return *kept;
}

std::size_t ClassOf(std::size_t bytes) {
  if (bytes > BulletAllocator::LARGEST_KEPT) return UNKEPT;
  std::size_t sizeClass = 0;
  while (BytesOf(sizeClass) < bytes) ++sizeClass;
  return sizeClass;
}

void* Payload(void* start) { return static_cast<char*>(start) + HEADER; }
void* StartOf(void* payload) { return static_cast<char*>(payload) - HEADER; }

void* Fresh(std::size_t sizeClass, std::size_t bytes) {
  void* start = std::malloc(HEADER + (sizeClass == UNKEPT ? bytes : BytesOf(sizeClass)));
  if (start == nullptr) return nullptr;  // as the heap's own allocator would
  *static_cast<std::size_t*>(start) = sizeClass;
  return Payload(start);
}

}  // namespace

void BulletAllocator::Install() {
#ifndef __SANITIZE_ADDRESS__
  KeptBlocks();
  btAlignedAllocSetCustom(&BulletAllocator::Allocate, &BulletAllocator::Free);
#endif
}

void* BulletAllocator::Allocate(std::size_t bytes) {
  const std::size_t sizeClass = ClassOf(bytes);
  if (sizeClass != UNKEPT) {
    Kept& kept = KeptBlocks();
    std::lock_guard hold(kept.lock);
    if (FreeBlock* block = kept.free[sizeClass]) {
      kept.free[sizeClass] = block->next;
      return block;
    }
  }
  return Fresh(sizeClass, bytes);
}

void BulletAllocator::Free(void* block) {
  if (block == nullptr) return;
  void* start = StartOf(block);
  const std::size_t sizeClass = *static_cast<std::size_t*>(start);
  if (sizeClass == UNKEPT) {
    std::free(start);
    return;
  }
  Kept& kept = KeptBlocks();
  std::lock_guard hold(kept.lock);
  auto* freed = static_cast<FreeBlock*>(block);
  freed->next = kept.free[sizeClass];
  kept.free[sizeClass] = freed;
}

}  // namespace engine
