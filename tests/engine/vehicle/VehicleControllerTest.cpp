// A small car on a flat road: throttle, brakes, steering, the gearbox, and a hinged trailer
// through a bend.
#include <cmath>

#include "../physics/PhysicsFixture.h"
#include "TestVehicle.h"
#include "engine/core/Time.h"
#include "engine/spline/TrackSpline.h"

namespace engine::testing {
namespace {

// Drives a car, and in one test a trailer, through stepped physics and checks speed, pose, gear
// and wheel state. The car tests set the controller's input or the steer angles, let game time
// pass and then read the result. Two of them disable the controller, write the applied values
// themselves and call UpdateWheelTorque to pass them to the wheels. The torque curve is tested
// without a scene, while the bend test builds its own road and lets SplineDriver steer.
class VehicleTest : public PhysicsFixture {
 public:
  VehicleTest() {
    Floor(300.0f);
    // With the default rotation the car faces +z, so starting at -250 leaves a long straight run
    // ahead.
    car = MakeCar({0, 0, -250});
  }

  float Speed() const { return car.Vehicle->ForwardSpeed(); }
  glm::vec3 CarPosition() const { return car.Root->GetTransform().Position(); }

  // The whole input is replaced, so giving throttle also releases both brakes, and Brake below
  // drops the throttle.
  void Throttle(float value) { car.Vehicle->Input = {value, 0.0f, 0.0f}; }
  void Brake(float brake, float handbrake) { car.Vehicle->Input = {0.0f, brake, handbrake}; }

  // Runs up to `seconds` of game time or until `done` holds; the time it took.
  template <class Done>
  double RunUntil(double seconds, Done done) {
    double t = 0.0;
    // The condition is tested before each step, so the result is 0 if it holds at once. A
    // condition that never holds uses up the full time.
    while (t < seconds && !done()) {
      Step(1, STEP);
      t += STEP;
    }
    return t;
  }

  TestCar car;
};

TEST_F(VehicleTest, StandsOnItsWheelsAtRest) {
  Run(2);
  for (auto& wheel : car.Wheels) EXPECT_TRUE(wheel->IsGrounded()) << wheel->Name();
  EXPECT_NEAR(CarPosition().y, 0.0f, 0.05f);
  EXPECT_NEAR(glm::length(car.Body->Velocity()), 0.0f, 0.05f);
}

TEST_F(VehicleTest, FullThrottleReachesCruisingSpeedAndShiftsUp) {
  Run(1);
  Throttle(1);
  RunUntil(4, [] { return false; });
  EXPECT_GT(Speed(), 10.0f);
  // Continues the same run, so this speed is read after about 20 s of full throttle. The upper
  // bound shows that it levels off.
  RunUntil(16, [] { return false; });
  EXPECT_GT(Speed(), 15.0f);
  EXPECT_LT(Speed(), 25.0f);
  EXPECT_GT(car.Vehicle->Gear(), 1);
  EXPECT_NEAR(CarPosition().x, 0.0f, 0.5f);
}

TEST_F(VehicleTest, BrakeTenStopsItInAFewMetres) {
  Run(1);
  Throttle(1);
  Run(10);
  // The stopping checks mean something only from a real speed, so the test ends here without one.
  // From 20 m/s, stopping within 10 m takes a steady 20 m/s², or 400 / (2 * 10).
  ASSERT_GT(Speed(), 20.0f);
  float start = CarPosition().z;
  Brake(10, 1);
  double took = RunUntil(5, [&] { return Speed() < 0.05f; });
  EXPECT_LT(took, 1.2);
  EXPECT_LT(CarPosition().z - start, 10.0f);
  EXPECT_GT(car.Root->GetTransform().Up().y, 0.95f);
  // One more second shows that the car neither creeps nor rolls back once stopped.
  Run(1);
  EXPECT_LT(std::abs(Speed()), 0.05f);
  EXPECT_EQ(car.Vehicle->Gear(), 1);
}

struct SteerCase {
  const char* name;
  float angle;  // degrees on both front wheels
  float side;   // expected sign of the sideways displacement and heading
};

class SteeringTest : public VehicleTest, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(SteeringTest, PositiveAngleTurnsRight) {
  Run(1);
  Throttle(0.4f);
  car.Wheels[0]->SetSteerAngle(GetParam().angle);
  car.Wheels[1]->SetSteerAngle(GetParam().angle);
  Run(3);
  // Multiplying by the side lets one bound serve both cases: x = -3 with side -1 gives 3.
  EXPECT_GT(CarPosition().x * GetParam().side, 1.0f);
  EXPECT_GT(car.Root->GetTransform().Forward().x * GetParam().side, 0.2f);
  EXPECT_GT(car.Root->GetTransform().Up().y, 0.95f);
}

INSTANTIATE_TEST_SUITE_P(Angles, SteeringTest,
                         ::testing::Values(
                             // Positive: to the right, towards +x when facing +z.
                             SteerCase{"Right", 20.0f, 1.0f},
                             // Negative: to the left.
                             SteerCase{"Left", -20.0f, -1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VehicleTest, DisabledControllerDoesNothingOnItsOwn) {
  Run(1);
  car.Vehicle->SetEnabled(false);
  Throttle(1);
  Run(2);
  EXPECT_LT(Speed(), 0.05f);
  // The owner still applies values by hand.
  car.Vehicle->AppliedThrottle = 1.0f;
  // Passes the applied values to the wheels at once, with no step between, and must work while the
  // controller is disabled.
  car.Vehicle->UpdateWheelTorque();
  EXPECT_GT(car.Wheels[0]->MotorTorque(), 0.0f);
  car.Vehicle->AppliedThrottle = 0.0f;
  car.Vehicle->AppliedHandbrake = 1000.0f;
  car.Vehicle->UpdateWheelTorque();
  EXPECT_EQ(car.Wheels[0]->MotorTorque(), 0.0f);
  EXPECT_EQ(car.Wheels[0]->BrakeTorque(), 0.0f);
  // The handbrake loads a rear wheel and leaves front wheel 0 without brake torque.
  EXPECT_GT(car.Wheels[2]->BrakeTorque(), 100000.0f);
}

TEST_F(VehicleTest, BrakedCarStaysWhenPushed) {
  Run(1);
  car.Vehicle->SetEnabled(false);
  car.Vehicle->AppliedHandbrake = 1000.0f;
  car.Vehicle->UpdateWheelTorque();
  car.Body->AddForce({0, 0, 3000}, ForceMode::Force);
  Run(1);
  EXPECT_LT(std::abs(Speed()), 0.1f);
}

TEST_F(VehicleTest, WheelRaysPassThroughTriggers) {
  // The trigger reaches from y = -0.3 to 0.7 and covers the ground under all four wheels. If it
  // counted as ground, a wheel would report Gate or the car would stand too high.
  auto gate = Trigger("Gate", CarPosition() + glm::vec3(0, 0.2f, 0), {6, 1, 8});
  Run(2);
  for (auto& wheel : car.Wheels) {
    WheelHit hit;
    ASSERT_TRUE(wheel->GetGroundHit(hit)) << wheel->Name();
    EXPECT_EQ(hit.HitCollider->Name(), "Floor");
  }
  EXPECT_NEAR(CarPosition().y, 0.0f, 0.05f);
}

TEST_F(VehicleTest, WheelPoseFollowsSuspensionSteeringAndSpin) {
  Run(2);
  WheelPose rest = car.Wheels[0]->WorldPose();
  // On ground at y = 0 the centre of a wheel sits one radius up.
  EXPECT_NEAR(rest.Position.y, car.Wheels[0]->Settings.Radius, 0.03f);
  car.Wheels[0]->SetSteerAngle(30);
  // Read without a step in between, so the angle must show in the pose at once. For 30 degrees x
  // should be near sin 30 = 0.5.
  glm::vec3 heading = car.Wheels[0]->WorldPose().Rotation * glm::vec3(0, 0, 1);
  EXPECT_GT(heading.x, 0.4f);
  Throttle(1);
  Run(1);
  EXPECT_GT(car.Wheels[2]->Rpm(), 50.0f);
}

TEST(VehicleSettingsTest, TorqueCurveIsLinearBetweenPointsAndZeroPastTheEnd) {
  VehicleController controller;
  controller.Settings.TorqueCurve = {{1000, 100}, {3000, 200}, {5000, 100}};
  struct Case {
    float rpm, torque;
  };
  const Case cases[] = {
      {500, 100},   // below the first point: its torque
      {2000, 150},  // halfway up
      {3000, 200},  // on a point
      {4500, 125},  // three quarters down
      {5001, 0},    // past the last point: the limiter
  };
  // For 4500 the curve gives 200 - 100 * (4500 - 3000) / 2000 = 125.
  for (const Case& c : cases) EXPECT_NEAR(controller.CurveTorque(c.rpm), c.torque, 1e-3f) << c.rpm;
}

// Steers the car towards a point 10 m ahead on the spline and holds a target speed.
class SplineDriver : public Behaviour {
 public:
  Ref<TrackSpline> Spline;
  TestCar Car;
  float TargetSpeed = 10.0f;
  float MaxSteer = 35.0f;

  void FixedUpdate() override {
    Transform& t = Car.Root->GetTransform();
    SplineSample here = Spline->Project(t.Position());
    glm::vec3 ahead = Spline->EvaluatePosition(Spline->Travel(here.Percent, 10.0));
    glm::vec3 local = t.InverseTransformPoint(ahead);
    // In the car's frame, x over the distance is the sine of the angle to the target: a point at
    // (6, 0, 8) gives 0.6 * 35 = 21 degrees to the right. The length test avoids a division by
    // zero when the car is on the target.
    float angle = glm::length(local) > 0 ? local.x / glm::length(local) * MaxSteer : 0.0f;
    Car.Wheels[0]->SetSteerAngle(angle);
    Car.Wheels[1]->SetSteerAngle(angle);
    bool slow = Car.Vehicle->ForwardSpeed() < TargetSpeed;
    // Either full throttle or a light brake, so the speed swings around the target.
    Car.Vehicle->Input = {slow ? 1.0f : 0.0f, slow ? 0.0f : 0.3f, 0.0f};
  }
};

TEST_F(PhysicsFixture, TrailerFollowsTheCarThroughARightAngleBend) {
  auto road = GameObject::Create("RoadSpline")->AddComponent<TrackSpline>();
  std::vector<glm::vec3> points{{0, 0, 0}, {0, 0, 20}, {0, 0, 40}};
  // A quarter circle of radius 25 around (25, 0, 40) in steps of 15 degrees, ending at (25, 0, 65)
  // and heading along +x. It starts at 1 because 0 would repeat the point (0, 0, 40).
  for (int i = 1; i <= 6; ++i) {
    float a = glm::radians(15.0f * i);
    points.push_back({25.0f - 25.0f * std::cos(a), 0, 40.0f + 25.0f * std::sin(a)});
  }
  points.push_back({50, 0, 65});
  points.push_back({90, 0, 65});
  road->SetControlPoints(points);
  MakeRoad(*road);
  // Leaves road under the trailer, whose origin comes to z = 3.7.
  TestCar car = MakeCar({0, 0, 8});
  TestTrailer trailer = MakeTrailer(car);
  auto driver = car.Root->AddComponent<SplineDriver>();
  driver->Spline = road;
  driver->Car = car;

  float worstGap = 0.0f, lowestUp = 1.0f;
  // The cap on steps ends the loop if the car gets stuck, and the check on x after it then fails.
  for (int i = 0; i < 800 && car.Root->GetTransform().Position().x < 75.0f; ++i) {
    Step(1, STEP);
    glm::vec3 hitch = car.Hitch->Position();
    glm::vec3 anchor = trailer.Root->GetTransform().TransformPoint(trailer.Hinge->Anchor());
    // Keeping the worst gap over all steps catches a hinge that pulls apart in the bend and closes
    // again.
    worstGap = std::max(worstGap, glm::distance(hitch, anchor));
    lowestUp = std::min({lowestUp, trailer.Root->GetTransform().Up().y, car.Root->GetTransform().Up().y});
  }
  EXPECT_GT(car.Root->GetTransform().Position().x, 75.0f);
  EXPECT_LT(worstGap, 0.1f);
  EXPECT_GT(lowestUp, 0.9f);
  EXPECT_GT(trailer.Root->GetTransform().Forward().x, 0.95f);
  EXPECT_NEAR(trailer.Root->GetTransform().Position().z, 65.0f, 1.0f);
  int carried = 0;
  // A unit on the bed has its centre near 0.875 (bed top 0.675 plus 0.2), one fallen on the road
  // near 0.2, so 0.6 tells them apart.
  for (auto& unit : trailer.Cargo) carried += unit->GetTransform().Position().y > 0.6f ? 1 : 0;
  EXPECT_EQ(carried, 8);
}

}  // namespace
}  // namespace engine::testing
