// Merging the static meshes below an object by material: where the merged meshes go, what
// they hold, which renderers are left alone, a merge that fails changing nothing, and a block
// of shared meshes built again taking the merge made before.
#include <algorithm>

#include "engine/core/EngineFixture.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/LowPolyMeshes.h"
#include "game/objects/CombineChildren.h"

namespace game {
namespace {

// Builds a scenery root with child pieces, lets a CombineChildren component merge them, and reads
// the result from mesh counts, renderer flags, material slots and the log. The pieces are made
// first and Combine adds the component after them, then runs one frame so that the merge has
// happened before anything is checked. The fixture's root is the shared state: Piece parents to
// it, and Combined and MeshOf read back what the merge left there. The last test puts a new root
// in its place for each block it builds.
class CombineChildrenTest : public engine::testing::EngineFixture {
 protected:
  CombineChildrenTest() {
    LoadNow("Level");
    root = engine::GameObject::Create("Scenery");
    root->GetTransform().SetPosition({100, 0, 0});
  }

  std::shared_ptr<engine::Material> NewMaterial(const std::string& name) {
    auto material = std::make_shared<engine::Material>("Standard");
    material->name = name;
    return material;
  }
  // A child at `local` showing `mesh` with `materials`.
  engine::Ref<engine::MeshRenderer> Piece(const std::string& name, glm::vec3 local, std::shared_ptr<engine::Mesh> mesh,
                                          std::vector<std::shared_ptr<engine::Material>> materials) {
    auto child = engine::GameObject::Create(name);
    child->GetTransform().SetParent(&root->GetTransform(), false);
    // Set after the parent, so that the position counts from the root: {0, 0, 5} ends at {100, 0,
    // 5} in the world.
    child->GetTransform().SetLocalPosition(local);
    child->AddComponent<engine::MeshFilter>()->sharedMesh = std::move(mesh);
    auto renderer = child->AddComponent<engine::MeshRenderer>();
    renderer->sharedMaterials = std::move(materials);
    return renderer;
  }
  engine::Ref<CombineChildren> Combine() {
    auto combiner = root->AddComponent<CombineChildren>();
    Step();
    return combiner;
  }
  // Finds merged children by name among the root's direct children. An empty result has two
  // meanings, a merge placed on the root itself or no merge at all, so callers also look for a
  // renderer on the root to tell them apart.
  std::vector<engine::GameObject*> Combined() {
    std::vector<engine::GameObject*> found;
    for (engine::Transform* child : root->GetTransform().Children())
      if (child->GetGameObject().Name() == CombineChildren::COMBINED_NAME) found.push_back(&child->GetGameObject());
    return found;
  }
  // Dereferences the filter and its mesh unchecked, so it is meant for objects known to have both.
  static const engine::Mesh& MeshOf(engine::GameObject& object) { return *object.GetComponent<engine::MeshFilter>()->sharedMesh; }

  engine::Ref<engine::GameObject> root;
};

// A and C share wood and B has stone, so three pieces form two groups: one of two boxes and one of
// a single box.
TEST_F(CombineChildrenTest, TwoMaterialsMakeTwoCombinedChildrenAndTheMergedRenderersAreOff) {
  auto wood = NewMaterial("Wood"), stone = NewMaterial("Stone");
  auto box = engine::MeshPrimitives::Box();
  auto a = Piece("A", {0, 0, 0}, box, {wood});
  auto b = Piece("B", {0, 0, 5}, box, {stone});
  auto c = Piece("C", {0, 0, 10}, box, {wood});
  Combine();

  auto combined = Combined();
  ASSERT_EQ(combined.size(), 2u);
  for (auto& renderer : {a, b, c}) EXPECT_FALSE(renderer->Enabled());
  int boxVertices = box->VertexCount();
  for (engine::GameObject* object : combined) {
    auto renderer = object->GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(renderer);
    EXPECT_TRUE(renderer->Enabled());
    const engine::Mesh& mesh = MeshOf(*object);
    // The order of the combined children is not relied on; the material decides which numbers
    // apply.
    bool isWood = renderer->SharedMaterial() == wood;
    EXPECT_EQ(mesh.VertexCount(), (isWood ? 2 : 1) * boxVertices);
    EXPECT_EQ(mesh.TriangleCount(), (isWood ? 2 : 1) * box->TriangleCount());
    // In the root's own space: the wood reaches from z = -0.5 to 10.5.
    float maxZ = 0.0f;
    // A box reaches half a unit from its centre, so C at z = 10 ends at 10.5 and B at z = 5 ends
    // at 5.5.
    for (glm::vec3 v : mesh.Vertices()) maxZ = std::max(maxZ, v.z);
    EXPECT_NEAR(maxZ, isWood ? 10.5f : 5.5f, 1e-4f);
    // The vertices already carry the offsets of the pieces, so a combined child with an offset of
    // its own would show them shifted twice.
    EXPECT_EQ(object->GetTransform().LocalPosition(), glm::vec3(0.0f));
  }
}

// With a single material no child is made and the root gets the filter and renderer itself. The
// four pieces cover a visible one, a disabled renderer, an inactive object and a missing mesh.
TEST_F(CombineChildrenTest, OneMaterialGoesOnTheObjectItselfAndWhatIsNotShownStaysApart) {
  auto wood = NewMaterial("Wood");
  auto box = engine::MeshPrimitives::Box();
  auto shown = Piece("Shown", {0, 0, 0}, box, {wood});
  auto off = Piece("Off", {0, 0, 5}, box, {wood});
  off->SetEnabled(false);
  auto hidden = Piece("Hidden", {0, 0, 10}, box, {wood});
  hidden->GetGameObject().SetActive(false);
  auto empty = Piece("Empty", {0, 0, 15}, nullptr, {wood});
  Combine();

  EXPECT_TRUE(Combined().empty());
  auto own = root->GetComponent<engine::MeshRenderer>();
  ASSERT_TRUE(own);
  EXPECT_TRUE(own->Enabled());
  EXPECT_EQ(own->SharedMaterial(), wood);
  // Off and Hidden have the same mesh and material as Shown, so the vertex count of one box is
  // what proves that they were left out.
  EXPECT_EQ(MeshOf(*root).VertexCount(), box->VertexCount());
  EXPECT_FALSE(shown->Enabled());
  EXPECT_FALSE(off->Enabled());
  // Enabled is the renderer's own flag, separate from the active state of its object. It stays on
  // here because a renderer that was not merged is not touched.
  EXPECT_TRUE(hidden->Enabled());
  EXPECT_TRUE(empty->Enabled());
}

// Three slots over two submeshes: red takes submesh 0 with one triangle, blue takes submesh 1 with
// two, and green, having no submesh of its own, repeats submesh 1. That gives three combined
// objects with 1, 2 and 2 triangles.
TEST_F(CombineChildrenTest, EachMaterialSlotTakesItsSubMeshAndExtraSlotsTheLastOne) {
  auto red = NewMaterial("Red"), blue = NewMaterial("Blue"), green = NewMaterial("Green");
  auto mesh = std::make_shared<engine::Mesh>("Two parts");
  mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
  mesh->SetSubMeshCount(2);
  mesh->SetTriangles({0, 1, 2}, 0);
  mesh->SetTriangles({0, 2, 3, 0, 3, 1}, 1);
  Piece("Part", {0, 0, 0}, mesh, {red, blue, green});
  Combine();

  auto combined = Combined();
  ASSERT_EQ(combined.size(), 3u);
  for (engine::GameObject* object : combined) {
    auto material = object->GetComponent<engine::MeshRenderer>()->SharedMaterial();
    EXPECT_EQ(MeshOf(*object).TriangleCount(), material == red ? 1 : 2) << material->name;
  }
}

TEST_F(CombineChildrenTest, AMergeThatFailsIsLoggedAndLeavesTheSceneryAsItWas) {
  auto wood = NewMaterial("Wood"), stone = NewMaterial("Stone");
  // Vertices taken away after the triangles were set: the combiner refuses the mesh.
  auto broken = std::make_shared<engine::Mesh>("Broken");
  broken->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  broken->SetTriangles({0, 1, 2});
  // Indices 1 and 2 now point past the single vertex left.
  broken->SetVertices({{0, 0, 0}});
  // This piece could be merged without trouble, so it shows that one bad mesh holds back the whole
  // merge, not just its own material.
  auto good = Piece("Good", {0, 0, 0}, engine::MeshPrimitives::Box(), {wood});
  auto bad = Piece("Bad", {0, 0, 5}, broken, {stone});
  engine::Log::ClearMemory();
  Combine();

  EXPECT_EQ(engine::Log::CountContaining("CombineChildren on 'Scenery'"), 1);
  EXPECT_TRUE(Combined().empty());
  EXPECT_FALSE(root->GetComponent<engine::MeshRenderer>());
  EXPECT_TRUE(good->Enabled());
  EXPECT_TRUE(bad->Enabled());
}

// Results are compared by pointer: equal inputs must give back the very same mesh object, not
// merely an equal one.
TEST_F(CombineChildrenTest, ABlockOfSharedMeshesBuiltAgainTakesTheMergeMadeBefore) {
  auto wood = NewMaterial("Wood");
  // The cast drops const so that the mesh fits into sharedMesh; it still points to the same
  // object, which the comparison of merges depends on.
  auto shared = [](std::shared_ptr<const engine::Mesh> mesh) { return std::const_pointer_cast<engine::Mesh>(mesh); };
  // Each block: a shared box and a shared cylinder, or with `ownBox` a box made for it.
  auto block = [&](bool ownBox) {
    root = engine::GameObject::Create("Scenery");
    root->GetTransform().SetPosition({100, 0, 0});
    Piece("Box", {0, 0, 0}, ownBox ? engine::MeshPrimitives::Box() : shared(LowPolyMeshes::Box({1, 1, 1})), {wood});
    Piece("Post", {0, 0, 5}, shared(LowPolyMeshes::Cylinder(0.2f, 2.0f, 6)), {wood});
    Combine();
    return root->GetComponent<engine::MeshFilter>()->sharedMesh;
  };
  auto first = block(false);
  EXPECT_EQ(block(false), first);
  EXPECT_EQ(first->VertexCount(), LowPolyMeshes::Box({1, 1, 1})->VertexCount() +
                                      LowPolyMeshes::Cylinder(0.2f, 2.0f, 6)->VertexCount());
  auto own = block(true);
  // Both earlier meshes are still held here, so a new merge cannot land on a freed address and
  // compare equal by chance.
  EXPECT_NE(own, first);
  EXPECT_NE(block(true), own) << "a piece of its own: merged anew";
}

}  // namespace
}  // namespace game
