// The prop mover: a constant forward velocity of a hundredth of MoveSpeed and a jump back to
// its start every TimeNeed seconds of game time.
#include "engine/physics/PhysicsFixture.h"
#include "engine/physics/Rigidbody.h"
#include "game/vehicle/AIPhysicMovement.h"

namespace game {
namespace {

class AIPhysicMovementTest : public engine::testing::PhysicsFixture {
 protected:
  AIPhysicMovementTest() {
    auto object = engine::GameObject::Create("Truck");
    object->GetTransform().SetPositionAndRotation({0, 5, 0}, engine::Euler(0, 90, 0));
    auto body = object->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    mover = object->AddComponent<AIPhysicMovement>();
    mover->Body = body;
    mover->MoveSpeed = 100.0f;
  }

  float Travelled() { return mover->GetTransform().Position().x; }

  engine::Ref<AIPhysicMovement> mover;
};

TEST_F(AIPhysicMovementTest, ItDrivesForwardAndIsPutBackAtItsStartEveryFiveSeconds) {
  EXPECT_EQ(mover->StartPos(), glm::vec3(0, 5, 0));
  Run(2.5);
  EXPECT_NEAR(Travelled(), 2.5f, 0.05f);
  EXPECT_NEAR(mover->Body->Velocity().x, 1.0f, 1e-4f);
  Run(2.4);
  EXPECT_NEAR(Travelled(), 4.9f, 0.05f);
  Run(0.2);
  EXPECT_LT(Travelled(), 0.2f);
  Run(4.8);
  EXPECT_NEAR(Travelled(), 4.9f, 0.1f);
  Run(0.2);
  EXPECT_LT(Travelled(), 0.2f);
  EXPECT_NEAR(mover->GetTransform().Position().y, 5.0f, 1e-4f);
}

}  // namespace
}  // namespace game
