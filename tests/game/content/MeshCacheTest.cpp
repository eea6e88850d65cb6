// Shapes made from numbers alone are made once and shared until a load no longer uses them.
#include "game/content/MeshCache.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "game/content/LowPolyMeshes.h"

namespace game {
namespace {

std::shared_ptr<const engine::Mesh> Counted(int& made) {
  ++made;
  return std::make_shared<engine::Mesh>("Counted");
}

TEST(MeshCacheTest, EqualNumbersShareOneMeshAndOtherNumbersMakeTheirOwn) {
  int made = 0;
  auto first = MeshCache::Get("Test", {1.0, 2.0}, [&] { return Counted(made); });
  EXPECT_EQ(MeshCache::Get("Test", {1.0, 2.0}, [&] { return Counted(made); }), first);
  EXPECT_NE(MeshCache::Get("Test", {2.0, 1.0}, [&] { return Counted(made); }), first);
  EXPECT_NE(MeshCache::Get("Other", {1.0, 2.0}, [&] { return Counted(made); }), first);
  EXPECT_EQ(made, 3);

  EXPECT_EQ(LowPolyMeshes::Rock(1.0f, 0.7f, 3), LowPolyMeshes::Rock(1.0f, 0.7f, 3));
  EXPECT_NE(LowPolyMeshes::Rock(1.0f, 0.7f, 3), LowPolyMeshes::Rock(1.0f, 0.7f, 4));
}

TEST(MeshCacheTest, ASweepKeepsWhatWasUsedSinceTheSweepBeforeAndDropsTheRest) {
  int made = 0;
  MeshCache::Get("Kept", {1.0}, [&] { return Counted(made); });
  MeshCache::Get("Dropped", {1.0}, [&] { return Counted(made); });
  MeshCache::Sweep();  // both were used since the start
  MeshCache::Get("Kept", {1.0}, [&] { return Counted(made); });
  MeshCache::Sweep();  // "Dropped" was not asked for since the first sweep
  EXPECT_EQ(MeshCache::Count(), 1u);
  MeshCache::Get("Kept", {1.0}, [&] { return Counted(made); });
  MeshCache::Get("Dropped", {1.0}, [&] { return Counted(made); });
  EXPECT_EQ(made, 3) << "only the dropped one is made again";
}

TEST(MeshCacheTest, AFailedMakeLeavesNoEntry) {
  EXPECT_THROW(MeshCache::Get("Failing", {1.0}, []() -> std::shared_ptr<const engine::Mesh> { throw std::runtime_error("bad"); }),
               std::runtime_error);
  int made = 0;
  EXPECT_TRUE(MeshCache::Get("Failing", {1.0}, [&] { return Counted(made); }));
  EXPECT_EQ(made, 1);
}

}  // namespace
}  // namespace game
