// The position-stepped experimental car: its speed rule per physics step, the step along its
// forward axis and the turn towards the road ahead.
#include "engine/physics/PhysicsFixture.h"
#include "engine/physics/Rigidbody.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/TrackSpline.h"
#include "game/vehicle/CarExperiment2.h"

namespace game {
namespace {

class CarExperiment2Test : public engine::testing::PhysicsFixture {
 protected:
  CarExperiment2Test() {
    auto road = engine::GameObject::Create("Road")->AddComponent<engine::TrackSpline>();
    road->SetControlPoints({{0, 0, 0}, {0, 0, 100}});
    auto object = engine::GameObject::Create("Car");
    object->GetTransform().SetPosition({2, 1, 10});
    auto body = object->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    car = object->AddComponent<CarExperiment2>();
    car->Body = body;
    car->Target = engine::GameObject::Create("Follower")->AddComponent<engine::SplineFollower>();
    car->Target->SetSpline(road);
    // Physics steps begin once the behaviours have started.
    Step(1, STEP);
  }

  engine::Ref<CarExperiment2> car;
};

TEST_F(CarExperiment2Test, ReleasedAtThreeItSlowsToOneThenStopsAtZero) {
  car->Deceleration = 350.0f;
  Step(1, STEP);
  ASSERT_NEAR(car->Speed(), 3.0f, 1e-4f);
  car->Deceleration = 100.0f;
  std::vector<float> speeds;
  for (int i = 0; i < 3; ++i) {
    Step(1, STEP);
    speeds.push_back(car->Speed());
  }
  EXPECT_NEAR(speeds[0], 1.0f, 1e-4f);
  EXPECT_EQ(speeds[1], 0.0f);
  EXPECT_EQ(speeds[2], 0.0f);
}

TEST_F(CarExperiment2Test, PressedItGainsUpToItsLimitStepsForwardAndTurnsToTheRoadAhead) {
  nextInput.pointerHeld = true;
  glm::vec3 before = car->GetTransform().Position();
  Step(1, STEP);
  EXPECT_NEAR(car->Speed(), 12.0f, 1e-4f);
  // The step uses the speed of this step along the forward axis it had (straight ahead, z).
  EXPECT_NEAR(glm::distance(car->GetTransform().Position(), before + glm::vec3(0, 0, 12.0f * 0.02f)), 0.0f, 1e-3f);
  // Facing the road's point 2 % ahead, which lies to the left at the car's own height.
  glm::vec3 forward = car->GetTransform().Forward();
  EXPECT_LT(forward.x, 0.0f);
  EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
  for (int i = 0; i < 30; ++i) {
    nextInput.pointerHeld = true;
    Step(1, STEP);
  }
  EXPECT_EQ(car->Speed(), 50.0f);
}

}  // namespace
}  // namespace game
