// Rigid bodies: falling and resting, the kinematic switch, gravity, and the two-way link with
// the object's transform.
#include "PhysicsFixture.h"

namespace engine::testing {
namespace {

using RigidbodyTest = PhysicsFixture;

TEST_F(RigidbodyTest, BoxFallsAndRestsOnTheGround) {
  // The slab is 1 m thick and centred at -0.5, so its top lies at y = 0 and a unit box at rest has
  // its centre at 0.5.
  StaticBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
  auto box = DynamicBox("Box", {0, 4, 0}, {1, 1, 1});
  Run(0.5);
  float midway = box->GetTransform().Position().y;
  // Half a second of free fall covers 0.5 * 9.81 * 0.25 = 1.23 m, so the box should be near 2.77.
  // The 0.1 allows for the error of stepwise integration. Landing takes about 0.84 s, so the box
  // is still in the air here.
  EXPECT_LT(midway, 4.0f - 0.5f * 9.81f * 0.25f + 0.1f);
  Run(2.5);
  EXPECT_NEAR(box->GetTransform().Position().y, 0.5f, 0.02f);
  EXPECT_NEAR(glm::length(box->GetComponent<Rigidbody>()->Velocity()), 0.0f, 0.05f);
}

TEST_F(RigidbodyTest, BoxRestsOnATriangleMeshFloor) {
  Floor();
  // Off the origin on both axes, so the floor has to hold the box away from its centre too.
  auto box = DynamicBox("Box", {3, 2, 7}, {1, 1, 1});
  Run(3);
  EXPECT_NEAR(box->GetTransform().Position().y, 0.5f, 0.02f);
}

TEST_F(RigidbodyTest, KinematicSwitchDropsVelocity) {
  auto box = DynamicBox("Box", {0, 10, 0}, {1, 1, 1});
  auto body = box->GetComponent<Rigidbody>();
  Run(0.2);
  body->SetVelocity({5, 0, 0});
  body->SetAngularVelocity({0, 3, 0});
  // Turning kinematic on has to clear both velocities, and turning it off must not bring them
  // back. No step runs before the checks, so the zeros are exact.
  body->SetIsKinematic(true);
  body->SetIsKinematic(false);
  EXPECT_EQ(body->Velocity(), glm::vec3(0.0f));
  EXPECT_EQ(body->AngularVelocity(), glm::vec3(0.0f));
  glm::vec3 before = box->GetTransform().Position();
  Step(1, STEP);
  // Free again: one step of gravity from rest, no sideways drift.
  EXPECT_NEAR(box->GetTransform().Position().x, before.x, 1e-4f);
  EXPECT_LT(body->Velocity().y, 0.0f);
}

TEST_F(RigidbodyTest, KinematicBodyIgnoresGravityAndFollowsItsTransform) {
  auto box = DynamicBox("Box", {0, 5, 0}, {1, 1, 1});
  box->GetComponent<Rigidbody>()->SetIsKinematic(true);
  Run(1);
  // Exact equality holds because a kinematic body is not integrated: a second of gravity would
  // have taken it about 4.9 m down.
  EXPECT_EQ(box->GetTransform().Position(), glm::vec3(0, 5, 0));
  box->GetComponent<Rigidbody>()->MovePosition({2, 5, 0});
  Run(0.1);
  EXPECT_EQ(box->GetTransform().Position(), glm::vec3(2, 5, 0));
}

TEST_F(RigidbodyTest, GravitySwitch) {
  auto box = DynamicBox("Box", {0, 5, 0}, {1, 1, 1});
  auto body = box->GetComponent<Rigidbody>();
  body->SetUseGravity(false);
  Run(1);
  EXPECT_NEAR(box->GetTransform().Position().y, 5.0f, 1e-4f);
  // The body has hung motionless for a second, and the switch alone must set it falling. Half a
  // second drops it about 1.23 m, to 3.77.
  body->SetUseGravity(true);
  Run(0.5);
  EXPECT_LT(box->GetTransform().Position().y, 4.0f);
}

TEST_F(RigidbodyTest, PoseSetByGameCodeMovesTheBodyAndKeepsItsVelocity) {
  auto box = DynamicBox("Box", {0, 5, 0}, {1, 1, 1});
  auto body = box->GetComponent<Rigidbody>();
  body->SetUseGravity(false);
  body->SetVelocity({1, 0, 0});
  Run(1);
  EXPECT_NEAR(box->GetTransform().Position().x, 1.0f, 1e-3f);
  // The new pose replaces the simulated one, but the 1 m/s stays: -10 + 1 = -9 after a second. A
  // lost velocity would leave the box at -10, an ignored pose would put it at 2.
  box->GetTransform().SetPosition({-10, 5, 0});
  Run(1);
  EXPECT_NEAR(box->GetTransform().Position().x, -9.0f, 1e-3f);
}

TEST_F(RigidbodyTest, ChildCollidersJoinTheParentsBody) {
  StaticBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
  auto root = GameObject::Create("Root");
  root->GetTransform().SetPosition({0, 3, 0});
  auto body = root->AddComponent<Rigidbody>();
  auto leg = GameObject::Create("Leg");
  leg->GetTransform().SetParent(&root->GetTransform());
  leg->GetTransform().SetLocalPosition({0, -1, 0});
  auto collider = leg->AddComponent<BoxCollider>();
  // Checked before any step: the collider finds the body on its parent as soon as it is added.
  EXPECT_EQ(collider->AttachedRigidbody(), body);
  Run(3);
  // The root rests on its child's box: half a metre of box, then a metre of leg.
  EXPECT_NEAR(root->GetTransform().Position().y, 1.5f, 0.03f);
  EXPECT_NEAR(leg->GetTransform().Position().y, 0.5f, 0.03f);
}

TEST_F(RigidbodyTest, CenterOfMassDefaultsToTheCollidersCentre) {
  auto root = GameObject::Create("Root");
  auto body = root->AddComponent<Rigidbody>();
  auto part = GameObject::Create("Part");
  part->GetTransform().SetParent(&root->GetTransform());
  part->GetTransform().SetLocalPosition({0, 0, 2});
  part->AddComponent<BoxCollider>();
  Step(1, STEP);
  // The only collider sits 2 m along z from the body's object, and the centre of mass follows it
  // there instead of staying at the object's origin.
  EXPECT_NEAR(body->CenterOfMass().z, 2.0f, 1e-4f);
  // An explicit centre wins over the one taken from the colliders and has to survive the next
  // step, even though it lies away from the box.
  body->SetCenterOfMass({0, -0.5f, 0});
  Step(1, STEP);
  EXPECT_NEAR(body->CenterOfMass().y, -0.5f, 1e-4f);
}

TEST_F(RigidbodyTest, ReactivatedBodyStartsFromItsObjectsPoseAtRest) {
  auto box = DynamicBox("Box", {0, 10, 0}, {1, 1, 1});
  Run(0.5);
  box->SetActive(false);
  // Moved while inactive, when the simulation must not write to the transform. By now the box has
  // picked up about 4.9 m/s of fall.
  box->GetTransform().SetPosition({5, 20, 0});
  Run(0.5);
  EXPECT_EQ(box->GetTransform().Position(), glm::vec3(5, 20, 0));
  box->SetActive(true);
  EXPECT_EQ(box->GetComponent<Rigidbody>()->Velocity(), glm::vec3(0.0f));
  Step(1, STEP);
  EXPECT_NEAR(box->GetTransform().Position().x, 5.0f, 1e-4f);
  // One step from rest loses only 9.81 * 0.02 * 0.02 = 0.004 m. With the old 4.9 m/s still in
  // place the box would lose about 0.102 m and end just below 19.9.
  EXPECT_GT(box->GetTransform().Position().y, 19.9f);
}

TEST_F(RigidbodyTest, ForcesAndImpulses) {
  struct Case {
    const char* name;
    ForceMode mode;
    float mass;
    float expectedVelocity;  // after one step with a push of 10 along x
  };
  const Case cases[] = {
      // Newtons over one step: 10 N on 2 kg for 0.02 s.
      {"Force", ForceMode::Force, 2.0f, 0.1f},
      // Acceleration ignores the mass.
      {"Acceleration", ForceMode::Acceleration, 2.0f, 0.2f},
      // An impulse of 10 N s on 2 kg.
      {"Impulse", ForceMode::Impulse, 2.0f, 5.0f},
      // A velocity change ignores the mass.
      {"VelocityChange", ForceMode::VelocityChange, 2.0f, 10.0f},
  };
  float x = 0.0f;
  for (const Case& c : cases) {
    // The boxes of earlier cases stay in the world, so each new one goes 5 m further along x (5,
    // 10, 15, 20) to keep them from touching.
    auto box = DynamicBox(c.name, {x += 5.0f, 5, 0}, {1, 1, 1}, c.mass);
    auto body = box->GetComponent<Rigidbody>();
    body->SetUseGravity(false);
    Step(1, STEP);
    body->AddForce({10, 0, 0}, c.mode);
    Step(1, STEP);
    EXPECT_NEAR(body->Velocity().x, c.expectedVelocity, 1e-3f) << c.name;
  }
}

TEST_F(RigidbodyTest, DestroyedBodyLeavesTheWorld) {
  StaticBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
  auto box = DynamicBox("Box", {0, 0.5f, 0}, {1, 1, 1});
  Run(0.2);
  Destroy(*box);
  Run(0.2);
  // The ray runs down through the place where the box stood. A leftover body would be hit at its
  // top, y = 1, while the static ground is hit at y = 0 and reports no body.
  EXPECT_FALSE(World().Raycast({0, 3, 0}, {0, -1, 0}, 10).HitRigidbody);
  EXPECT_NEAR(World().Raycast({0, 3, 0}, {0, -1, 0}, 10).Point.y, 0.0f, 1e-4f);
}

TEST_F(RigidbodyTest, CopyHasABodyOfItsOwn) {
  auto box = DynamicBox("Box", {0, 10, 0}, {1, 1, 1});
  box->GetComponent<Rigidbody>()->SetUseGravity(false);
  auto copy = Instantiate(*box);
  // The copy is moved aside before the first step, since two boxes in the same place would push
  // each other apart and spoil the heights below.
  copy->GetTransform().SetPosition({5, 10, 0});
  copy->GetComponent<Rigidbody>()->SetUseGravity(true);
  Run(1);
  EXPECT_NEAR(box->GetTransform().Position().y, 10.0f, 1e-4f);
  // A second of fall takes the copy to about 5.1, while the original, with its own gravity
  // setting, stays at 10.
  EXPECT_LT(copy->GetTransform().Position().y, 7.0f);
  EXPECT_FALSE(copy->GetComponent<BoxCollider>()->IsTrigger());
}

TEST_F(RigidbodyTest, BodyBuiltWithItsSceneWakesWithIt) {
  LoadNow("Built", [](Scene&) {
    auto ground = GameObject::Create("Ground");
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({10, 1, 10});
    auto box = GameObject::Create("Box");
    box->AddComponent<Rigidbody>()->SetMass(3);
    box->AddComponent<BoxCollider>();
    // The position is set after the components are added, so the body has to start from the pose
    // its object has once the scene is built, not from the one at the time of AddComponent.
    box->GetTransform().SetPosition({0, 2, 0});
  });
  Run(2);
  // The handles inside the builder are gone by now. The ground has no Rigidbody, so the search can
  // only find the box.
  auto box = FindObjectOfType<Rigidbody>();
  ASSERT_TRUE(box);
  EXPECT_NEAR(box->Position().y, 0.5f, 0.02f);
}

TEST_F(RigidbodyTest, BodyAddedAfterItsCollidersTakesThemOver) {
  auto box = StaticBox("Box", {0, 5, 0}, {1, 1, 1});
  Run(0.5);
  EXPECT_FALSE(box->GetComponent<BoxCollider>()->AttachedRigidbody());
  auto body = box->AddComponent<Rigidbody>();
  // The collider existed first and has already been static for half a second, yet it must change
  // over at once, without waiting for a step.
  EXPECT_EQ(box->GetComponent<BoxCollider>()->AttachedRigidbody(), body);
  Run(0.5);
  EXPECT_LT(box->GetTransform().Position().y, 4.0f);
  EXPECT_EQ(World().Raycast({0, 10, 0}, {0, -1, 0}, 20).HitRigidbody, body);
  // Removing the body leaves the collider as static geometry where the body left it.
  Destroy(*body);
  Run(0.5);
  float resting = box->GetTransform().Position().y;
  Run(0.5);
  // Exact equality: once static, the collider may not move at all between the two readings.
  EXPECT_EQ(box->GetTransform().Position().y, resting);
  RaycastHit hit = World().Raycast({0, 10, 0}, {0, -1, 0}, 20);
  ASSERT_TRUE(hit);
  EXPECT_FALSE(hit.HitRigidbody);
}

TEST_F(RigidbodyTest, BodyOnASupportThatGoesAwayFallsEvenAfterFallingAsleep) {
  // Meshes are truly static, so nothing else would wake the box once it sleeps on one.
  auto support = GameObject::Create("Support");
  // A flat 4 m square at y = 5, with both triangles wound so that their normals point up at the
  // box.
  support->AddComponent<MeshCollider>()->SetMesh({{-2, 5, -2}, {2, 5, -2}, {-2, 5, 2}, {2, 5, 2}}, {0, 2, 1, 1, 2, 3});
  auto top = DynamicBox("Top", {0, 5.5f, 0}, {1, 1, 1});
  Run(4);
  support->SetActive(false);
  // Once free, the box drops about 4.9 m in a second, from 5.5 to roughly 0.6. Left asleep, it
  // would still hang at 5.5.
  Run(1);
  EXPECT_LT(top->GetTransform().Position().y, 2.0f);
}

}  // namespace
}  // namespace engine::testing
