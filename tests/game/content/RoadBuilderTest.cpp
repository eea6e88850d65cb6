// The road's ground as drawn and as collided with: every triangle faces up, the chunks join
// without gaps, and the surface follows the spline and its bumps.
#include "game/content/RoadBuilder.h"

#include "engine/core/EngineFixture.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/spline/TrackSpline.h"

namespace game {
namespace {

class RoadBuilderTest : public engine::testing::EngineFixture {
 protected:
  RoadBuilderTest() { spline.SetControlPoints({{0, 0.2f, 0}, {0, 0.4f, 40}, {20, 1.0f, 80}, {30, 0.5f, 120}}); }

  static void ExpectFacingUp(const std::vector<glm::vec3>& vertices, const std::vector<uint32_t>& indices) {
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
      glm::vec3 a = vertices[indices[i]], b = vertices[indices[i + 1]], c = vertices[indices[i + 2]];
      // Front faces wind so that this cross product points out of them.
      ASSERT_GT(glm::cross(b - a, c - a).y, 0.0f) << "triangle " << i / 3;
    }
  }

  engine::TrackSpline spline;
};

TEST_F(RoadBuilderTest, EveryTriangleFacesUpInTheMeshesAndTheColliders) {
  RoadFrame frame(spline, 7.0f, {{0.5f, 0.3f, 6.0f}});
  std::vector<engine::Ref<engine::GameObject>> chunks;
  LoadNow("Road", [&](engine::Scene&) {
    auto road = engine::GameObject::Create("Road");
    RoadBuilder(frame, {}).Build(*road);
    for (auto* child : road->GetTransform().Children()) chunks.emplace_back(&child->GetGameObject());
  });
  ASSERT_GE(chunks.size(), 2u);
  for (auto& chunk : chunks) {
    SCOPED_TRACE(chunk->Name());
    auto collider = chunk->GetComponent<engine::MeshCollider>();
    ASSERT_TRUE(collider);
    ExpectFacingUp(collider->Mesh()->Vertices, collider->Mesh()->Indices);
    auto mesh = chunk->GetComponent<engine::MeshFilter>()->sharedMesh;
    ExpectFacingUp(mesh->Vertices(), mesh->Triangles());
    EXPECT_EQ(mesh->Colors().size(), mesh->Vertices().size()) << "asphalt, verges and markings by vertex";
  }
}

TEST_F(RoadBuilderTest, ChunksShareTheirEdgesAndRunPastTheEnd) {
  RoadFrame frame(spline, 7.0f);
  RoadBuilder builder(frame, {});
  int last = builder.SectionCount() - 1;
  auto chunks = builder.Chunks();
  ASSERT_GE(chunks.size(), 2u);
  EXPECT_EQ(chunks[1].first, chunks[0].second);
  EXPECT_EQ(chunks.back().second, last);
  auto first = builder.ChunkCollision(chunks[0].first, chunks[0].second);
  auto second = builder.ChunkCollision(chunks[1].first, chunks[1].second);
  // The last cross section of one chunk is the first of the next: the same points.
  glm::vec3 joint = first.Vertices[first.Vertices.size() - 2];
  bool shared = false;
  for (auto& v : second.Vertices) shared |= glm::distance(v, joint) < 1e-4f;
  EXPECT_TRUE(shared);
  auto tail = builder.ChunkCollision(last - 1, last);
  float furthest = 0.0f;
  for (auto& v : tail.Vertices) furthest = std::max(furthest, glm::distance(v, spline.ControlPointPosition(0)));
  EXPECT_GT(furthest, glm::distance(spline.ControlPointPosition(3), spline.ControlPointPosition(0)) + 10.0f);
}

}  // namespace
}  // namespace game
