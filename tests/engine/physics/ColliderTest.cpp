// Collider shapes: each primitive rests where its size says, under its object's scale and
// centre offset; meshes drop what they cannot use.
#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"

namespace engine::testing {
namespace {

struct ShapeCase {
  const char* name;
  std::function<void(GameObject&)> build;
  float restingY;  // of the object's origin, on a floor at y = 0
};

class ColliderShapeTest : public PhysicsFixture, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ColliderShapeTest, RestsOnTheFloorAtItsSize) {
  StaticBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
  auto go = GameObject::Create("Shape");
  go->GetTransform().SetPosition({0, 3, 0});
  GetParam().build(*go);
  go->AddComponent<Rigidbody>();
  Run(4);
  EXPECT_NEAR(go->GetTransform().Position().y, GetParam().restingY, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ColliderShapeTest,
    ::testing::Values(
        // A sphere of radius 0.5.
        ShapeCase{"Sphere", [](GameObject& g) { g.AddComponent<SphereCollider>()->SetRadius(0.5f); }, 0.5f},
        // A standing capsule 3 m tall.
        ShapeCase{"StandingCapsule",
                  [](GameObject& g) {
                    auto c = g.AddComponent<CapsuleCollider>();
                    c->SetRadius(0.4f);
                    c->SetHeight(3.0f);
                  },
                  1.5f},
        // A capsule lying along x rests on its side.
        ShapeCase{"LyingCapsule",
                  [](GameObject& g) {
                    auto c = g.AddComponent<CapsuleCollider>();
                    c->SetRadius(0.4f);
                    c->SetDirection(0);
                  },
                  0.4f},
        // Scale multiplies the size.
        ShapeCase{"ScaledBox",
                  [](GameObject& g) {
                    g.GetTransform().SetLocalScale({2, 3, 2});
                    g.AddComponent<BoxCollider>();
                  },
                  1.5f},
        // The centre offset moves the shape, not the object.
        ShapeCase{"OffsetBox", [](GameObject& g) { g.AddComponent<BoxCollider>()->SetCenter({0, -1, 0}); }, 1.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsFixture, MeshDropsUnusableTrianglesWithAWarning) {
  auto go = GameObject::Create("Terrain");
  auto mesh = go->AddComponent<MeshCollider>();
  mesh->SetMesh({{-5, 0, -5}, {5, 0, -5}, {-5, 0, 5}, {5, 0, 5}}, {0, 2, 1, 1, 2, 3, 0, 0, 1, 2, 3, 9});
  EXPECT_EQ(mesh->TriangleCount(), 2);
  EXPECT_TRUE(Log::Contains("had 2 unusable triangles"));
  EXPECT_TRUE(World().Raycast({1, 5, 1}, {0, -1, 0}, 10));
  auto empty = GameObject::Create("Empty")->AddComponent<MeshCollider>();
  Step(1, STEP);
  EXPECT_TRUE(Log::Contains("The collider of Empty has no usable shape"));
}

TEST_F(PhysicsFixture, ShapeChangedAtRunTimeTakesEffect) {
  auto box = StaticBox("Box", {0, 0, 0}, {1, 1, 1});
  EXPECT_FALSE(World().Raycast({0, 5, 2}, {0, -1, 0}, 10));
  box->GetComponent<BoxCollider>()->SetSize({1, 1, 6});
  EXPECT_TRUE(World().Raycast({0, 5, 2}, {0, -1, 0}, 10));
  box->GetComponent<BoxCollider>()->SetIsTrigger(true);
  EXPECT_FALSE(World().Raycast({0, 5, 2}, {0, -1, 0}, 10));
}

}  // namespace
}  // namespace engine::testing
