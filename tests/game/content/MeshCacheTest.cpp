// Shapes made from numbers alone, and models made of them alone, are made once and shared until
// a load no longer uses them.
#include "game/content/MeshCache.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "engine/render/MeshPrimitives.h"
#include "game/content/LowPolyMeshes.h"
#include "game/content/ModelBuilder.h"

namespace game {
namespace {

std::shared_ptr<engine::Mesh> Counted(int& made) {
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
  EXPECT_THROW(MeshCache::Get("Failing", {1.0}, []() -> std::shared_ptr<engine::Mesh> { throw std::runtime_error("bad"); }),
               std::runtime_error);
  int made = 0;
  EXPECT_TRUE(MeshCache::Get("Failing", {1.0}, [&] { return Counted(made); }));
  EXPECT_EQ(made, 1);
}

// The key of a model is its pieces: another colour, place or name is another model, and a piece
// made for the model alone (not from the cache) makes it a model of its own every time.
TEST(MeshCacheTest, AModelOfSharedShapesIsSharedAndOneWithAPieceOfItsOwnIsNot) {
  auto model = [](glm::vec3 colour, float x) {
    ModelBuilder m;
    m.Box({1, 2, 3}, {x, 0, 0}, colour).Add(LowPolyMeshes::Wheel(0.4f, 0.2f), colour);
    return m;
  };
  auto first = model({1, 0, 0}, 0).Build("Car");
  EXPECT_EQ(model({1, 0, 0}, 0).Build("Car"), first);
  EXPECT_NE(model({0, 1, 0}, 0).Build("Car"), first);
  EXPECT_NE(model({1, 0, 0}, 1).Build("Car"), first);
  EXPECT_NE(model({1, 0, 0}, 0).Build("Trailer"), first);
  EXPECT_EQ(first->VertexCount(), 24 + LowPolyMeshes::Wheel(0.4f, 0.2f)->VertexCount());

  auto own = [] {
    ModelBuilder m;
    m.Add(engine::MeshPrimitives::Sphere(1.0f, 8, 4), {1, 1, 1});
    return m.Build("Snowman");
  };
  EXPECT_NE(own(), own());
}

}  // namespace
}  // namespace game
