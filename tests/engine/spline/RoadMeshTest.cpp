// Road meshes along a spline: chunk sizes, the surface under the spline, and wheel-ray
// precision on a long road.
#include <cmath>

#include "../physics/PhysicsFixture.h"
#include "engine/physics/MeshCollider.h"
#include "engine/spline/RoadMesh.h"
#include "engine/spline/TrackSpline.h"

namespace engine::testing {
namespace {

// Builds road meshes from splines and checks them first as plain vertex data on a straight 500 m
// road, then as colliders that rays must hit from above. The spline is the measure in both: the
// mesh has to keep its width around it and its height under it. Twenty chunks make about 25 m of
// road each, and a spline without points gives none.
TEST(RoadMeshTest, ChunksCoverTheRoadInModeratePieces) {
  TrackSpline s;
  s.SetControlPoints({{0, 0, 0}, {0, 0, 250}, {0, 0, 500}});
  RoadMeshSettings settings;
  settings.Width = 6.0f;
  auto chunks = RoadMesh::Build(s, settings);
  ASSERT_EQ(chunks.size(), 20u);
  for (auto& chunk : chunks) {
    EXPECT_EQ(chunk.Indices.size() % 3, 0u);
    EXPECT_EQ(chunk.Vertices.size(), 52u);
    for (glm::vec3 v : chunk.Vertices) EXPECT_NEAR(std::abs(v.x), 3.0f, 1e-4f);
  }
  // The road reaches a metre past either end.
  EXPECT_NEAR(chunks.front().Vertices.front().z, -1.0f, 1e-4f);
  EXPECT_NEAR(chunks.back().Vertices.back().z, 501.0f, 1e-3f);
  EXPECT_TRUE(RoadMesh::Build(TrackSpline()).empty());
}

TEST_F(PhysicsFixture, RoadUnderTheWholeSplineIsFoundByADownwardRay) {
  auto road = GameObject::Create("Spline")->AddComponent<TrackSpline>();
  std::vector<glm::vec3> points;
  // The road sways up to 30 m to either side and climbs 2 m over 500 m.
  for (int i = 0; i <= 20; ++i) points.push_back({30.0f * std::sin(i * 0.5f), 0.1f * i, 25.0f * i});
  road->SetControlPoints(points);
  for (auto& chunk : RoadMesh::Build(*road))
    GameObject::Create("Road")->AddComponent<MeshCollider>()->SetMesh(std::make_shared<TriangleMeshData>(chunk));
  for (int i = 0; i <= 100; ++i) {
    SplineSample sample = road->Evaluate(i / 100.0);
    // Even steps test the centre, odd ones a point 3.5 m to the right, so the default road must
    // reach that far.
    glm::vec3 side = sample.Position + sample.Right * (i % 2 ? 3.5f : 0.0f);
    RaycastHit hit = World().Raycast(side + glm::vec3(0, 10, 0), {0, -1, 0}, 50);
    ASSERT_TRUE(hit) << i;
    // Compared with the centre's height even at the side, since the road is level across.
    EXPECT_NEAR(hit.Point.y, sample.Position.y, 0.05f) << i;
    EXPECT_GT(hit.Normal.y, 0.99f);
  }
}

}  // namespace
}  // namespace engine::testing
