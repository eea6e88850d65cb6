// Mesh colliders of the same triangles share their Bullet mesh and tree, which is the one Bullet
// builds on its own; the meshes no collider uses are kept until a sweep finds them unasked for,
// and within a bound.
#include "engine/physics/SharedTriangleMesh.h"

#include <cstring>

#include <gtest/gtest.h>

#include "engine/physics/BulletMath.h"

namespace engine {
namespace {

// A bumpy grid of `cells` × `cells` squares, each two triangles, `height` high at its bumps.
TriangleMeshData Grid(int cells, float height) {
  TriangleMeshData grid;
  auto row = static_cast<uint32_t>(cells + 1);
  for (int z = 0; z <= cells; ++z)
    for (int x = 0; x <= cells; ++x)
      grid.Vertices.push_back({x * 2.0f - cells, (x * 7 + z * 3) % 5 * height * 0.25f, z * 1.5f});
  for (int z = 0; z < cells; ++z)
    for (int x = 0; x < cells; ++x) {
      uint32_t corner = static_cast<uint32_t>(z) * row + static_cast<uint32_t>(x);
      grid.Indices.insert(grid.Indices.end(), {corner, corner + row, corner + row + 1, corner, corner + row + 1, corner + 1});
    }
  return grid;
}

bool SameNodes(QuantizedNodeArray& a, QuantizedNodeArray& b) {
  return a.size() == b.size() && std::memcmp(&a[0], &b[0], sizeof(btQuantizedBvhNode) * a.size()) == 0;
}

TEST(SharedTriangleMeshTest, TheSameTrianglesShareTheTreeBulletWouldBuildItself) {
  TriangleMeshData grid = Grid(12, 2.0f);
  glm::vec3 scale(1.0f, 2.0f, 1.0f);
  auto shared = SharedTriangleMesh::Of(grid, scale);
  ASSERT_TRUE(shared);
  EXPECT_EQ(SharedTriangleMesh::Of(Grid(12, 2.0f), scale), shared) << "equal triangles, another copy";
  EXPECT_NE(SharedTriangleMesh::Of(grid, glm::vec3(1.0f)), shared) << "another scale";
  EXPECT_NE(SharedTriangleMesh::Of(Grid(12, 2.5f), scale), shared) << "other triangles";
  EXPECT_FALSE(SharedTriangleMesh::Of(TriangleMeshData{}, scale));

  btTriangleMesh own(true, false);
  for (size_t i = 0; i + 2 < grid.Indices.size(); i += 3)
    own.addTriangle(ToBullet(grid.Vertices[grid.Indices[i]] * scale), ToBullet(grid.Vertices[grid.Indices[i + 1]] * scale),
                    ToBullet(grid.Vertices[grid.Indices[i + 2]] * scale));
  btBvhTriangleMeshShape bullets(&own, true);
  auto ours = shared->MakeShape();
  btTransform at = ToBullet(glm::vec3(3, 1, -2), glm::quat(1, 0, 0, 0));
  btVector3 lowA, highA, lowB, highB;
  bullets.getAabb(at, lowA, highA);
  ours->getAabb(at, lowB, highB);
  EXPECT_EQ(lowA, lowB);
  EXPECT_EQ(highA, highB);
  btOptimizedBvh& a = *bullets.getOptimizedBvh();
  btOptimizedBvh& b = *ours->getOptimizedBvh();
  EXPECT_TRUE(b.isQuantized());
  EXPECT_TRUE(SameNodes(a.getQuantizedNodeArray(), b.getQuantizedNodeArray()));
  ASSERT_EQ(a.getSubtreeInfoArray().size(), b.getSubtreeInfoArray().size());
  EXPECT_EQ(std::memcmp(&a.getSubtreeInfoArray()[0], &b.getSubtreeInfoArray()[0],
                        sizeof(btBvhSubtreeInfo) * a.getSubtreeInfoArray().size()),
            0);
}

TEST(SharedTriangleMeshTest, ASweepLetsGoOfWhatNoColliderUsesAndNobodyAskedForSinceTheSweepBefore) {
  SharedTriangleMesh::Sweep();
  SharedTriangleMesh::Sweep();
  SharedTriangleMesh* field = SharedTriangleMesh::Of(Grid(8, 1.0f), glm::vec3(1.0f)).get();
  auto road = SharedTriangleMesh::Of(Grid(8, 2.0f), glm::vec3(1.0f));
  SharedTriangleMesh::Of(Grid(8, 3.0f), glm::vec3(1.0f));
  SharedTriangleMesh::Sweep();  // a load: all three were asked for since the sweep before
  EXPECT_EQ(SharedTriangleMesh::Kept(), 3u);
  EXPECT_EQ(SharedTriangleMesh::Of(Grid(8, 1.0f), glm::vec3(1.0f)).get(), field) << "asked for again";
  SharedTriangleMesh::Sweep();  // the next load: the third was not asked for and nothing uses it
  EXPECT_EQ(SharedTriangleMesh::Kept(), 2u) << "the field asked for, the road in use";
  EXPECT_EQ(SharedTriangleMesh::Of(Grid(8, 2.0f), glm::vec3(1.0f)), road);
}

TEST(SharedTriangleMeshTest, MeshesNoColliderUsesAreKeptWithinTheBound) {
  auto held = SharedTriangleMesh::Of(Grid(40, 1.0f), glm::vec3(1.0f));  // 3,200 triangles
  size_t before = SharedTriangleMesh::Kept();
  // Enough other meshes to pass the bound twice over: the oldest go, in use or not.
  for (int i = 0; i < 2 * static_cast<int>(SharedTriangleMesh::KEPT_TRIANGLES) / 3200 + 1; ++i)
    SharedTriangleMesh::Of(Grid(40, 3.0f + static_cast<float>(i)), glm::vec3(1.0f));
  EXPECT_LE(SharedTriangleMesh::Kept(), SharedTriangleMesh::KEPT_TRIANGLES / 3200 + 1);
  EXPECT_LE(SharedTriangleMesh::Kept(), before + 10);
  // The one a collider still holds lives on, but is no longer found: a new one is made.
  EXPECT_NE(SharedTriangleMesh::Of(Grid(40, 1.0f), glm::vec3(1.0f)), held);
  EXPECT_TRUE(held->MakeShape());
}

}  // namespace
}  // namespace engine
