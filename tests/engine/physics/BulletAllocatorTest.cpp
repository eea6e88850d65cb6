// Bullet's blocks are kept once freed and handed out again by size class; the physics library
// puts Bullet on this allocator as it loads.
#include "engine/physics/BulletAllocator.h"

#include <cstdint>
#include <cstring>

#include <LinearMath/btAlignedAllocator.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

bool HeapAligned(const void* block) { return reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t) == 0; }

TEST(BulletAllocatorTest, AFreedBlockComesBackForTheSameSizeClassWholeAndAligned) {
  struct Case {
    std::size_t first, second;
    bool same;
  };
  const Case cases[] = {
      {1, 32, true},                                                        // the smallest class
      {33, 64, true},                                                       // rounded up to its class
      {1000, 700, true},                                                    // a smaller request of the same class
      {64, 65, false},                                                      // the next class is another list
      {BulletAllocator::LARGEST_KEPT, BulletAllocator::LARGEST_KEPT, true},  // the largest kept
  };
  for (const Case& c : cases) {
    void* first = BulletAllocator::Allocate(c.first);
    std::memset(first, 0xab, c.first);
    BulletAllocator::Free(first);
    void* second = BulletAllocator::Allocate(c.second);
    std::memset(second, 0xcd, c.second);
    EXPECT_EQ(first == second, c.same) << c.first << " then " << c.second;
    EXPECT_TRUE(HeapAligned(second));
    BulletAllocator::Free(second);
  }
}

TEST(BulletAllocatorTest, ABlockAboveTheLargestKeptIsTheHeapsAndWhole) {
  const std::size_t bytes = BulletAllocator::LARGEST_KEPT * 4 + 3;
  auto* block = static_cast<unsigned char*>(BulletAllocator::Allocate(bytes));
  std::memset(block, 0x5a, bytes);
  EXPECT_TRUE(HeapAligned(block));
  EXPECT_EQ(block[bytes - 1], 0x5a);
  BulletAllocator::Free(block);
  BulletAllocator::Free(nullptr);
}

TEST(BulletAllocatorTest, BulletAllocatesHereFromTheStart) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "under the address sanitizer Bullet stays on the heap";
#endif
  // Bullet's aligned block lies inside the one it asked for (200 bytes and its padding, the
  // 256-byte class), so that block is the next of its class to be handed out.
  auto* aligned = static_cast<char*>(btAlignedAlloc(200, 16));
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(aligned) % 16, 0u);
  btAlignedFree(aligned);
  auto* kept = static_cast<char*>(BulletAllocator::Allocate(256));
  EXPECT_LE(kept, aligned);
  EXPECT_LT(aligned, kept + 64);
  BulletAllocator::Free(kept);
}

}  // namespace
}  // namespace engine
