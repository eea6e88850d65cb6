// The kinematic car behind a CarInputListener: speed from the pointer's events, its limits,
// the follower it drives, the menu that holds it, and the developer key.
#include "engine/spline/SplineFollower.h"
#include "game/ui/HudFixture.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/CarInputListener.h"
#include "game/vehicle/InputManager.h"

namespace game {
namespace {

constexpr double FRAME = 0.05;

class CarControllerTest : public testing::HudFixture {
 protected:
  // A car whose listener hears the manager before the car moves in each frame.
  void MakeCar() {
    InputManager::Instance();
    auto object = engine::GameObject::Create("Kart");
    follower = object->AddComponent<engine::SplineFollower>();
    car = object->AddComponent<CarController>();
    car->Target = follower;
    object->AddComponent<CarInputListener>()->Cart = car;
  }
  void Frames(int count, bool down = false, bool up = false) {
    for (int i = 0; i < count; ++i) {
      nextInput.pointerWentDown = down && i == 0;
      nextInput.pointerWentUp = up && i == 0;
      nextInput.pointerHeld = !up && (down || car->IsInput());
      Step(1, FRAME);
    }
  }

  engine::Ref<engine::SplineFollower> follower;
  engine::Ref<CarController> car;
};

TEST_F(CarControllerTest, PressingHalfASecondFromTenReachesSixtyAndReleasingStopsAtTheMinimum) {
  LoadNow("Empty");
  MakeCar();
  Frames(10, true);
  EXPECT_NEAR(car->Speed(), 60.0f, 1e-3f);
  EXPECT_NEAR(follower->Speed(), 60.0f, 1e-3f);
  Frames(20, false, true);
  EXPECT_FALSE(car->IsInput());
  EXPECT_EQ(car->Speed(), 1.0f);
  EXPECT_EQ(follower->Speed(), 1.0f);
}

TEST_F(CarControllerTest, WhileTheMenuIsShownNothingChanges) {
  LoadLevelAndSettle();
  MakeCar();
  follower->SetSpeed(3.0f);
  // Pressed without a pointer event, which would start the level from the menu.
  car->OnInputChanged(true);
  Frames(10);
  EXPECT_EQ(car->Speed(), 10.0f);
  EXPECT_EQ(follower->Speed(), 3.0f);
  Hud().OnGameStart();
  Frames(1);
  EXPECT_GT(car->Speed(), 10.0f);
}

TEST_F(CarControllerTest, KeyURaisesTheLimitsToAHundredInDeveloperModeOnly) {
  for (bool developer : {false, true}) {
    engine.SetDeveloperMode(developer);
    LoadNow("Empty");
    MakeCar();
    float limit = car->MaxSpeed;
    nextInput.keysWentDown = {engine::KeyCode::U};
    Step(1, FRAME);
    EXPECT_EQ(car->MaxSpeed, developer ? 100.0f : limit);
    if (!developer) continue;
    EXPECT_EQ(car->Speed(), 100.0f);
    EXPECT_EQ(car->Acceleration, 100.0f);
  }
}

TEST_F(CarControllerTest, WithoutAFollowerItNamesTheCarAndStillCounts) {
  LoadNow("Empty");
  engine::Log::ClearMemory();
  auto lone = engine::GameObject::Create("Lone")->AddComponent<CarController>();
  EXPECT_TRUE(engine::Log::Contains("'Lone'"));
  Step(1, FRAME);
  EXPECT_NEAR(lone->Speed(), 5.0f, 1e-4f);
  lone->CheckIdle();
  EXPECT_NEAR(lone->TimerIdle(), FRAME, 1e-6);
}

}  // namespace
}  // namespace game
