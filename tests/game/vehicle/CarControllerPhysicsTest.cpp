// The spline-steered car: the steering angle, the look-ahead, throttle and brake from the
// finger and the keys, and stopping.
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"
#include "game/level/LevelFixture.h"
#include "game/vehicle/CarControllerPhysics.h"

namespace game {
namespace {

using testing::LevelFixture;

constexpr float MAX_STEER = 30.0f;

TEST(CarControllerPhysicsSteering, AngleIsTheLookAheadPointsSidewaysShareOfTheLargestAngle) {
  struct Row {
    glm::vec3 local;
    float expected;
  } rows[] = {
      {{0, 0, 10}, 0.0f},                // straight ahead
      {{3, 0, 4}, 0.6f * MAX_STEER},     // a right bend
      {{-5, 0, 0}, -MAX_STEER},          // directly to the left
      {{5, 0, 0}, MAX_STEER},            // directly to the right
      {{3, 0, -4}, 0.6f * MAX_STEER},    // behind to the right still steers right
      {{0, 4, 3}, 0.0f},                 // above the road ahead: no sideways part
      {{3, 4, 0}, 0.6f * MAX_STEER},     // height counts in the length
      {{0, 0, 0}, 0.0f},                 // the point at the car's origin
  };
  for (const Row& row : rows)
    EXPECT_NEAR(CarControllerPhysics::SteeringAngle(row.local, MAX_STEER), row.expected, 1e-5f)
        << row.local.x << "," << row.local.y << "," << row.local.z;
}

TEST(CarControllerPhysicsSteering, LookAheadAddsTheSinglePrecisionShareInDoubleAndClamps) {
  struct Row {
    double percent;
    float expected;
  } rows[] = {
      {0.5, static_cast<float>(0.5 + 0.019999999552965164)},
      {0.1, 0.11999999731779099f},  // adding in single precision would give 0.12000000476837158
      {0.9, 0.9200000166893005f},   // and 0.9199999570846558 here
      {0.98, 1.0f},                 // rounds up to the end
      {0.99, 1.0f},                 // clamped to the end
      {1.0, 1.0f},
      {-0.5, 0.0f},                 // clamped to the start
  };
  for (const Row& row : rows) EXPECT_EQ(CarControllerPhysics::LookAheadPercent(row.percent), row.expected) << row.percent;
}

class CarControllerPhysicsTest : public LevelFixture {
 protected:
  engine::VehicleController& Vehicle() { return *Car().VehiclePhysics; }
  float FrontLeftAngle() { return Vehicle().FrontLeftWheel->SteerAngle(); }
  float FrontRightAngle() { return Vehicle().FrontRightWheel->SteerAngle(); }
  void SetInput(float throttle, float brake, float handbrake) { Vehicle().Input = {throttle, brake, handbrake}; }
};

TEST_F(CarControllerPhysicsTest, TheEnabledCarRegistersAndWaitsBraked) {
  LoadAndPlace();
  EXPECT_EQ(Gameplay().PlayerCar, Catalogue().Cars[0]);
  engine::VehicleInput input = Vehicle().Input;
  EXPECT_EQ(input.Throttle, 0.0f);
  EXPECT_EQ(input.Brake, 1.0f);
  EXPECT_EQ(input.Handbrake, 1.0f);
}

TEST_F(CarControllerPhysicsTest, OnTheRoadStraightAheadTheWheelsPointStraight) {
  LoadAndPlace();
  CarTransform().SetPositionAndRotation({0.0f, 1.0f, 100.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  Vehicle().FrontLeftWheel->SetSteerAngle(12.0f);
  Car().CalculateSpline();
  EXPECT_NEAR(FrontLeftAngle(), 0.0f, 1e-3f);
  EXPECT_NEAR(FrontRightAngle(), 0.0f, 1e-3f);
}

TEST_F(CarControllerPhysicsTest, ACarTurnedAwayFromTheRoadSteersBackTowardsIt) {
  LoadAndPlace();
  // Turned right by the angle whose sine is 0.6: the road ahead lies to its left.
  float yaw = std::asin(0.6f);
  glm::vec3 position{0.0f, 0.0f, 100.0f};
  CarTransform().SetPositionAndRotation(position, glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
  Car().CalculateSpline();
  glm::vec3 ahead = Road().EvaluatePosition(CarControllerPhysics::LookAheadPercent(0.5));
  glm::vec3 local = CarTransform().InverseTransformPoint(ahead);
  EXPECT_NEAR(FrontLeftAngle(), local.x / glm::length(local) * 30.0f, 1e-3f);
  EXPECT_NEAR(FrontLeftAngle(), -0.6f * 30.0f, 0.2f);
  EXPECT_EQ(FrontRightAngle(), FrontLeftAngle());
}

TEST_F(CarControllerPhysicsTest, NearTheEndTheCarSteersAtTheRoadsLastPoint) {
  LoadAndPlace();
  // 99 % along the road, two units to the right of it.
  CarTransform().SetPositionAndRotation({2.0f, 0.0f, 198.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  Car().CalculateSpline();
  glm::vec3 local = CarTransform().InverseTransformPoint(glm::vec3(0.0f, 0.0f, 200.0f));
  EXPECT_NEAR(FrontLeftAngle(), local.x / glm::length(local) * 30.0f, 1e-3f);
  EXPECT_LT(FrontLeftAngle(), -20.0f);
}

TEST_F(CarControllerPhysicsTest, WhileRunningThePointerAndTheKeysWAndSAccelerateAndNothingBrakes) {
  struct Row {
    bool pointer;
    engine::KeyCode key;
    bool accelerates;
  } rows[] = {
      {true, engine::KeyCode::None, true},    // the finger
      {false, engine::KeyCode::W, true},      // desktop stand-in
      {false, engine::KeyCode::S, true},      // S drives forward too: no reverse
      {false, engine::KeyCode::None, false},  // released: brakes
      {false, engine::KeyCode::A, false},     // other keys do nothing
  };
  LoadAndPlace();
  Play();
  for (const Row& row : rows) {
    SetInput(0.5f, 0.5f, 0.5f);
    nextInput.pointerHeld = row.pointer;
    if (row.key != engine::KeyCode::None) nextInput.keysHeld.insert(row.key);
    Step(1, 0.05);  // two physics steps with this input
    engine::VehicleInput input = Vehicle().Input;
    EXPECT_EQ(input.Throttle, row.accelerates ? 1.0f : 0.0f) << engine::KeyName(row.key);
    EXPECT_EQ(input.Brake, row.accelerates ? 0.0f : 10.0f) << engine::KeyName(row.key);
    EXPECT_EQ(input.Handbrake, row.accelerates ? 0.0f : 1.0f) << engine::KeyName(row.key);
  }
}

TEST_F(CarControllerPhysicsTest, BrakingPassesTheCoefficientsUnclamped) {
  LoadAndPlace();
  Car().BrakeCoof = 25.0f;
  Car().HandbrakeCoof = 3.0f;
  Play();
  Step(2);
  EXPECT_EQ(Vehicle().Input.Brake, 25.0f);
  EXPECT_EQ(Vehicle().Input.Handbrake, 3.0f);
}

TEST_F(CarControllerPhysicsTest, BeforeTheRunStartsPressingNeitherDrivesNorSteers) {
  LoadAndPlace();
  Vehicle().FrontLeftWheel->SetSteerAngle(7.0f);
  CarTransform().SetRotation(glm::angleAxis(0.5f, glm::vec3(0, 1, 0)));
  Hold(3);
  EXPECT_EQ(Vehicle().Input.Throttle, 0.0f);
  EXPECT_EQ(FrontLeftAngle(), 7.0f);
}

TEST_F(CarControllerPhysicsTest, PressingDrivesTheCarAlongTheRoad) {
  LoadAndPlace();
  float startZ = CarTransform().Position().z;
  Play();
  Hold(120);
  EXPECT_GT(CarTransform().Position().z, startZ + 3.0f);
  EXPECT_NEAR(CarTransform().Position().x, 0.0f, 0.5f);
}

TEST_F(CarControllerPhysicsTest, DisableMovementDropsTheVelocityAndKeepsTheWheelsBraked) {
  LoadAndPlace();
  Play();
  Hold(90);
  ASSERT_GT(glm::length(Car().Body->Velocity()), 1.0f);
  Gameplay().IsGameActive = false;
  Car().DisableMovement();
  EXPECT_FALSE(Vehicle().Enabled());
  EXPECT_EQ(Vehicle().AppliedThrottle, 0.0f);
  EXPECT_EQ(Vehicle().AppliedHandbrake, CarControllerPhysics::STOPPED_HANDBRAKE);
  EXPECT_NEAR(glm::length(Car().Body->Velocity()), 0.0f, 1e-4f);
  glm::vec3 stopped = CarTransform().Position();
  Hold(60);
  EXPECT_EQ(Vehicle().AppliedThrottle, 0.0f);
  EXPECT_EQ(Vehicle().AppliedHandbrake, CarControllerPhysics::STOPPED_HANDBRAKE);
  EXPECT_LT(glm::length(CarTransform().Position() - stopped), 0.3f);
  Car().EnableMovement();
  EXPECT_TRUE(Vehicle().Enabled());
}

}  // namespace
}  // namespace game
