// Meshes: every primitive winds its triangles clockwise seen from outside (what back-face
// culling keeps), sub-meshes and bad data, and combining pieces.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Mesh.h"
#include "engine/render/MeshPrimitives.h"

namespace engine {
namespace {

// Winding normal cross(b - a, c - a) must point the same way as the vertex normals.
void ExpectOutwardWinding(const Mesh& mesh) {
  const auto& t = mesh.Triangles();
  ASSERT_FALSE(t.empty());
  for (size_t i = 0; i < t.size(); i += 3) {
    glm::vec3 a = mesh.Vertices()[t[i]], b = mesh.Vertices()[t[i + 1]], c = mesh.Vertices()[t[i + 2]];
    glm::vec3 winding = glm::cross(b - a, c - a);
    if (glm::length(winding) < 1e-5f) continue;  // the pole rows of a sphere
    glm::vec3 normal = mesh.Normals()[t[i]] + mesh.Normals()[t[i + 1]] + mesh.Normals()[t[i + 2]];
    ASSERT_GT(glm::dot(winding, normal), 0.0f) << mesh.name << " triangle " << i / 3;
  }
}

TEST(MeshPrimitivesTest, EveryPrimitiveWindsClockwiseFromOutside) {
  struct Case {
    const char* name;
    std::function<std::shared_ptr<Mesh>()> make;
    int triangles;
  } cases[] = {
      {"box", [] { return MeshPrimitives::Box({1, 2, 3}); }, 12},
      {"cylinder", [] { return MeshPrimitives::Cylinder(0.5f, 2.0f, 8); }, 8 * 2 + 8 * 2},
      {"sphere", [] { return MeshPrimitives::Sphere(1.0f, 8, 4); }, 8 * 4 * 2},
      {"plane", [] { return MeshPrimitives::Plane({4, 4}, 2); }, 8},
      // a ribbon over a bend, facing up
      {"ribbon", [] { return MeshPrimitives::Ribbon({{0, 0, 0}, {0, 0, 5}, {3, 0, 8}}, 2.0f); }, 4},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto mesh = c.make();
    EXPECT_EQ(mesh->TriangleCount(), c.triangles);
    ExpectOutwardWinding(*mesh);
  }
}

TEST(MeshPrimitivesTest, SizesAndRibbonWidth) {
  auto box = MeshPrimitives::Box({2, 4, 6});
  EXPECT_EQ(box->GetBounds().Size(), glm::vec3(2, 4, 6));
  auto ribbon = MeshPrimitives::Ribbon({{0, 0, 0}, {0, 0, 10}}, 3.0f);
  EXPECT_FLOAT_EQ(ribbon->GetBounds().Size().x, 3.0f);
  EXPECT_FLOAT_EQ(ribbon->UVs().back().y, 10.0f);  // v counts length along the strip
  EXPECT_EQ(ribbon->Normals().front(), glm::vec3(0, 1, 0));
}

TEST(MeshTest, RefusesBadDataAndKeepsSubMeshesApart) {
  Mesh mesh("Bad");
  mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
  EXPECT_THROW(mesh.SetTriangles({0, 1, 3}), std::out_of_range);
  EXPECT_THROW(mesh.SetTriangles({0, 1}), std::invalid_argument);
  EXPECT_THROW(mesh.SetNormals({{0, 0, 1}}), std::invalid_argument);
  EXPECT_THROW(mesh.Triangles(1), std::out_of_range);
  uint64_t before = mesh.Version();
  mesh.SetSubMeshCount(2);
  mesh.SetTriangles({0, 1, 2}, 1);
  EXPECT_GT(mesh.Version(), before);
  EXPECT_TRUE(mesh.Triangles(0).empty());
  EXPECT_EQ(mesh.TriangleCount(), 1);
}

TEST(MeshTest, CombineMovesPiecesAndShiftsIndices) {
  auto box = MeshPrimitives::Box();
  auto two = std::make_shared<Mesh>("Two");
  two->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {5, 5, 5}});
  two->SetSubMeshCount(2);
  two->SetTriangles({0, 1, 2}, 0);
  two->SetTriangles({1, 3, 2}, 1);
  glm::mat4 moved = glm::translate(glm::mat4(1.0f), glm::vec3(10, 0, 0));
  glm::mat4 turned = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 1, 0));
  // sub-mesh 7 of a two-sub-mesh mesh takes its last sub-mesh
  auto combined = Mesh::Combine({{box, 0, turned}, {two, 7, moved}});
  EXPECT_EQ(combined->VertexCount(), 24 + 4);
  EXPECT_EQ(combined->TriangleCount(), 12 + 1);
  const auto& t = combined->Triangles();
  EXPECT_EQ((std::vector<uint32_t>(t.end() - 3, t.end())), (std::vector<uint32_t>{25, 27, 26}));
  EXPECT_EQ(combined->Vertices()[27], glm::vec3(15, 5, 5));
  // the box's +z face normal, turned 90° about y, points along +x
  EXPECT_NEAR(glm::length(combined->Normals()[6] - glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
  // pieces without normals still get one per vertex
  EXPECT_EQ(combined->Normals().size(), combined->Vertices().size());
}

}  // namespace
}  // namespace engine
