// The experimental wheel-driven car: motor and brakes from the keys and the pointer, wheel
// models at their colliders, and steering from the road overriding the axis.
#include "engine/physics/PhysicsFixture.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/TrackSpline.h"
#include "game/vehicle/CarExperiments.h"

namespace game {
namespace {

class CarExperimentsTest : public engine::testing::PhysicsFixture {
 protected:
  CarExperimentsTest() {
    Floor();
    // A straight road to the car's right (towards +x).
    auto road = engine::GameObject::Create("Road")->AddComponent<engine::TrackSpline>();
    road->SetControlPoints({{3, 0, 0}, {3, 0, 100}});
    auto object = engine::GameObject::Create("Car");
    object->GetTransform().SetPosition({0, 0.6f, 10});
    object->AddComponent<engine::Rigidbody>()->SetMass(800.0f);
    StaticBox("Chassis", {0, 1, 0}, {1.6f, 0.4f, 3.6f})->GetTransform().SetParent(&object->GetTransform());
    car = object->AddComponent<CarExperiments>();
    car->Target = engine::GameObject::Create("Follower")->AddComponent<engine::SplineFollower>();
    car->Target->SetSpline(road);
    car->motorForce = 400.0f;
    car->breakForce = 900.0f;
    car->maxSteerAngle = 30.0f;
    auto wheel = [&](const char* name, glm::vec3 at, engine::Ref<engine::WheelCollider>& collider,
                     engine::Ref<engine::Transform>& model) {
      auto part = engine::GameObject::Create(name);
      part->GetTransform().SetParent(&object->GetTransform(), false);
      part->GetTransform().SetLocalPosition(at);
      collider = part->AddComponent<engine::WheelCollider>();
      model = engine::Ref<engine::Transform>(engine::GameObject::Create(std::string(name) + "Model")->GetTransform());
    };
    wheel("FL", {-0.8f, 0.4f, 1.2f}, car->frontLeftWheelCollider, car->frontLeftWheelTransform);
    wheel("FR", {0.8f, 0.4f, 1.2f}, car->frontRightWheelCollider, car->frontRightWheeTransform);
    wheel("RL", {-0.8f, 0.4f, -1.2f}, car->rearLeftWheelCollider, car->rearLeftWheelTransform);
    wheel("RR", {0.8f, 0.4f, -1.2f}, car->rearRightWheelCollider, car->rearRightWheelTransform);
    // Physics steps begin once the behaviours have started.
    Step(1, STEP);
  }

  std::vector<engine::WheelCollider*> Wheels() {
    return {car->frontLeftWheelCollider.Get(), car->frontRightWheelCollider.Get(), car->rearLeftWheelCollider.Get(),
            car->rearRightWheelCollider.Get()};
  }

  engine::Ref<CarExperiments> car;
};

TEST_F(CarExperimentsTest, NotPressedEveryWheelBrakesAndNoneDrives) {
  car->SetEnabled(false);
  car->SetEnabled(true);
  Step(1, STEP);
  EXPECT_FALSE(car->IsInput);
  for (auto* wheel : Wheels()) {
    EXPECT_EQ(wheel->BrakeTorque(), 900.0f);
    EXPECT_EQ(wheel->MotorTorque(), 0.0f);
  }
  // Four more on every enable.
  EXPECT_EQ(car->Wheels().Count(), 8);
}

TEST_F(CarExperimentsTest, WDrivesEveryWheelReleasesTheBrakesAndTheRoadSteersOverTheAxis) {
  engine::Log::ClearMemory();
  nextInput.keysHeld = {engine::KeyCode::W, engine::KeyCode::A};
  Step(1, STEP);
  EXPECT_TRUE(car->IsInput);
  for (auto* wheel : Wheels()) {
    EXPECT_EQ(wheel->MotorTorque(), 400.0f);
    EXPECT_EQ(wheel->BrakeTorque(), 0.0f);
  }
  // The axis asked for a full left turn; the road on the right wins, and the angle is logged.
  EXPECT_EQ(car->CurrentSteerAngle(), -30.0f);
  float steer = car->frontLeftWheelCollider->SteerAngle();
  EXPECT_GT(steer, 0.0f);
  EXPECT_EQ(car->frontRightWheelCollider->SteerAngle(), steer);
  EXPECT_TRUE(engine::Log::Contains(std::to_string(steer)));
}

TEST_F(CarExperimentsTest, TheWheelModelsSitAtTheirCollidersPoses) {
  Step(5, STEP);
  // Placed before the step that followed, so within that step's settling.
  engine::WheelPose pose = car->rearRightWheelCollider->WorldPose();
  EXPECT_NEAR(glm::distance(car->rearRightWheelTransform->Position(), pose.Position), 0.0f, 0.05f);
  EXPECT_GT(glm::distance(car->rearRightWheelTransform->Position(), glm::vec3(0.0f)), 1.0f);
}

}  // namespace
}  // namespace game
