/*
 * Replaces the global operator new and delete so that each heap block taken or given back through
 * them is counted. All the forms of new end in TakeOrNull and all the forms of delete in Give,
 * which use malloc, aligned_alloc and free underneath. The two counters are shared by all threads,
 * and AllocationsSoFar reads them.
 */
#include "tests/support/AllocationCounter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

// Initialized at compile time, so it is ready for static constructors that allocate before main.
std::atomic<int64_t> allocations{0};
std::atomic<int64_t> frees{0};

// An alignment of 0 stands for the plain forms and leads to malloc. Relaxed order is enough, as
// the counter guards no other data.
void* TakeOrNull(std::size_t size, std::size_t alignment) noexcept {
  allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which Take would treat as out of memory.
  if (size == 0) size = 1;
  // aligned_alloc wants a multiple of the alignment: 100 bytes at 64 become 163 / 64 * 64 = 128.
  return alignment > alignof(std::max_align_t)
             ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
             : std::malloc(size);
}

void* Take(std::size_t size, std::size_t alignment) {
  if (void* block = TakeOrNull(size, alignment)) return block;
  throw std::bad_alloc();
}

void Give(void* block) {
  // Deleting null is allowed and gives nothing back, so it is not counted.
  if (!block) return;
  frees.fetch_add(1, std::memory_order_relaxed);
  std::free(block);
}

}  // namespace

// Every form, since a sanitizer's runtime brings its own of each that the plain library's
// would otherwise route through the first two.
void* operator new(std::size_t size) { return Take(size, 0); }
void* operator new[](std::size_t size) { return Take(size, 0); }
void* operator new(std::size_t size, std::align_val_t a) { return Take(size, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return Take(size, static_cast<std::size_t>(a)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return TakeOrNull(size, 0); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return TakeOrNull(size, 0); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return TakeOrNull(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return TakeOrNull(size, static_cast<std::size_t>(a));
}
void operator delete(void* block) noexcept { Give(block); }
void operator delete[](void* block) noexcept { Give(block); }
void operator delete(void* block, std::size_t) noexcept { Give(block); }
void operator delete[](void* block, std::size_t) noexcept { Give(block); }
// free also releases blocks from aligned_alloc, so the alignment and size are not needed.
void operator delete(void* block, std::align_val_t) noexcept { Give(block); }
void operator delete[](void* block, std::align_val_t) noexcept { Give(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { Give(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { Give(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { Give(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { Give(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept { Give(block); }
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept { Give(block); }

namespace engine {

// The two loads are separate, so another thread may allocate between them.
AllocationCount AllocationsSoFar() {
  return {allocations.load(std::memory_order_relaxed), frees.load(std::memory_order_relaxed)};
}

}  // namespace engine
