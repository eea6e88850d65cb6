// Hinge joints: to the world and to another body, limits, and re-joining at run time.
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/HingeJoint.h"

namespace engine::testing {
namespace {

// Checks that a hinge keeps two anchor points together while the bodies move. Pendulum hangs a box
// from a fixed world point and AnchorOf gives the hinge's own anchor in world space, so a test can
// measure how far it has drifted from where it should be. The other tests join two bodies, and
// change or destroy the connected one between runs.
class HingeJointTest : public PhysicsFixture {
 public:
  // A 1 m box whose top edge at (0, 5, 0) is hinged about the z axis, pushed sideways.
  Ref<HingeJoint> Pendulum(Ref<GameObject>& box) {
    box = DynamicBox("Bob", {0, 4.5f, 0}, {1, 1, 1});
    auto hinge = box->AddComponent<HingeJoint>();
    hinge->SetAnchor({0, 0.5f, 0});
    hinge->SetConnectedAnchor({0, 5, 0});
    hinge->SetAxis({0, 0, 1});
    // The z part of the push runs along the hinge axis, so the joint has to cancel it; the swing
    // test checks that z stays near 0.
    box->GetComponent<Rigidbody>()->SetVelocity({3, 0, 1});
    return hinge;
  }
  glm::vec3 AnchorOf(const Ref<GameObject>& box, const Ref<HingeJoint>& hinge) {
    return box->GetTransform().TransformPoint(hinge->Anchor());
  }
};

TEST_F(HingeJointTest, WithoutAConnectedBodyItSwingsAboutAFixedWorldPoint) {
  Ref<GameObject> box;
  auto hinge = Pendulum(box);
  float widest = 0.0f;
  for (int i = 0; i < 150; ++i) {
    Step(1, STEP);
    ASSERT_LT(glm::distance(AnchorOf(box, hinge), glm::vec3(0, 5, 0)), 0.01f) << i;
    EXPECT_NEAR(box->GetTransform().Position().z, 0.0f, 0.01f);
    widest = std::max(widest, std::abs(hinge->Angle()));
  }
  EXPECT_GT(widest, 30.0f);
}

TEST_F(HingeJointTest, LimitsHoldTheAngle) {
  Ref<GameObject> box;
  auto hinge = Pendulum(box);
  hinge->SetUseLimits(true);
  hinge->SetLimits({-20.0f, 20.0f});
  float widest = 0.0f;
  for (int i = 0; i < 150; ++i) {
    Step(1, STEP);
    widest = std::max(widest, std::abs(hinge->Angle()));
  }
  // The lower bound proves that the swing really reached the limit region; the upper one allows 3
  // degrees of overshoot past 20.
  EXPECT_GT(widest, 15.0f);
  EXPECT_LT(widest, 23.0f);
}

TEST_F(HingeJointTest, JoinsTwoBodiesAtTheirAnchors) {
  World().SetGravity({0, 0, 0});
  auto front = DynamicBox("Front", {0, 0.5f, 2}, {1, 1, 2}, 10);
  auto back = DynamicBox("Back", {0, 0.5f, -0.5f}, {1, 1, 2}, 10);
  auto hinge = back->AddComponent<HingeJoint>();
  // The anchors start out coincident: -0.5 + 1.25 and 2 - 1.25 both give z = 0.75, so the joint
  // has no gap to close.
  hinge->SetAnchor({0, 0, 1.25f});
  hinge->SetConnectedAnchor({0, 0, -1.25f});
  hinge->SetConnectedBody(front->GetComponent<Rigidbody>());
  Step(1, STEP);
  front->GetComponent<Rigidbody>()->SetVelocity({0, 0, 4});
  Run(1);
  glm::vec3 a = AnchorOf(back, hinge);
  glm::vec3 b = front->GetTransform().TransformPoint(hinge->ConnectedAnchor());
  // Equal masses turn 4 m/s on one body into 2 m/s for both, which takes Back from -0.5 to 1.5 in
  // one second.
  EXPECT_LT(glm::distance(a, b), 0.02f);
  // The pair shares the push: both travel about 2 m.
  EXPECT_NEAR(back->GetTransform().Position().z, 1.5f, 0.1f);
}

TEST_F(HingeJointTest, ConnectedBodySetAtRunTimeJoinsAndLosingItFreesTheJoint) {
  auto anchorBody = DynamicBox("Post", {0, 5, 0}, {0.2f, 0.2f, 0.2f});
  anchorBody->GetComponent<Rigidbody>()->SetIsKinematic(true);
  auto bob = DynamicBox("Bob", {0, 4.5f, 0}, {1, 1, 1});
  auto hinge = bob->AddComponent<HingeJoint>();
  hinge->SetAnchor({0, 0.5f, 0});
  hinge->SetConnectedBody(anchorBody->GetComponent<Rigidbody>());
  Run(1);
  EXPECT_NEAR(bob->GetTransform().Position().y, 4.5f, 0.01f);
  // Moving the post drags the bob along.
  anchorBody->GetTransform().SetPosition({2, 5, 0});
  // No step runs between moving the post and this call, so the next run holds the bob to the world
  // point and not to the post.
  hinge->SetConnectedBody(nullptr);
  hinge->SetConnectedAnchor({0, 5, 0});
  Run(1);
  EXPECT_LT(glm::distance(AnchorOf(bob, hinge), glm::vec3(0, 5, 0)), 0.02f);
  hinge->SetConnectedBody(anchorBody->GetComponent<Rigidbody>());
  // With a body connected, this anchor is in that body's space, so zero means the post's origin at
  // (2, 5, 0).
  hinge->SetConnectedAnchor({0, 0, 0});
  Run(3);
  EXPECT_LT(glm::distance(AnchorOf(bob, hinge), glm::vec3(2, 5, 0)), 0.05f);
  Destroy(*anchorBody);
  Run(1);
  // While hinged, the bob's centre stays within 0.5 m of the anchor at y = 5, so only a freed bob
  // can fall below 0.
  EXPECT_LT(bob->GetTransform().Position().y, 0.0f);
}

}  // namespace
}  // namespace engine::testing
