// Cargo: what loses it, its broken form, and its removal three seconds of game time later.
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "game/level/LevelFixture.h"

namespace game {
namespace {

using testing::LevelFixture;

class CargoUnitTest : public LevelFixture {
 protected:
  static engine::GameObject& Model(CargoUnit& unit) { return unit.GetTransform().GetChild(0).GetGameObject(); }
  // The broken form is the last child, so for a unit with a single child this returns the same
  // object as Model.
  static engine::GameObject& Broken(CargoUnit& unit) {
    return unit.GetTransform().GetChild(unit.GetTransform().ChildCount() - 1).GetGameObject();
  }
  // Calls the contact handler directly, without a physics step, so the test chooses exactly what
  // was touched and sees the result at once.
  static void Touch(CargoUnit& unit, engine::GameObject& other) {
    engine::Collision collision;
    collision.OtherObject = engine::Ref<engine::GameObject>(other);
    unit.OnCollisionEnter(collision);
  }
  // Sets the unit down on the open ground beside the road.
  static void DropOnGround(CargoUnit& unit, float x) {
    // A tilt of 0.7 radians has a dot product with the identity rotation of cos(0.35), about 0.94,
    // so a later check for more than 0.99 passes only if the unit was turned upright.
    unit.GetTransform().SetPositionAndRotation({x, 0.3f, 10.0f}, glm::angleAxis(0.7f, glm::vec3(1, 0, 0)));
  }
};

TEST_F(CargoUnitTest, OnlyContactsWithSomethingOtherThanTheCarOrTheTrailerLoseIt) {
  LoadAndPlace();
  struct Row {
    const char* what;
    engine::GameObject* other;
    bool lost;
  } rows[] = {
      {"the car", &Car().GetGameObject(), false},
      {"the trailer", &TheTrailer().GetGameObject(), false},
      {"another unit", &TheTrailer().Cargo[1]->GetGameObject(), false},
      {"the ground", &Ground(), true},
  };
  for (const Row& row : rows) {
    // The ground row has to stay last: a lost unit leaves the list, and index 0 would then name
    // another unit.
    CargoUnit& unit = *TheTrailer().Cargo[0];
    Touch(unit, *row.other);
    EXPECT_EQ(!unit.IsActive(), row.lost) << row.what;
  }
}

TEST_F(CargoUnitTest, ResolvingOnTheTrailerKeepsEveryUnitCarried) {
  LoadAndPlace();
  Step(120);
  for (auto& unit : TheTrailer().Cargo) EXPECT_TRUE(unit->IsActive()) << unit->Name();
  EXPECT_EQ(TheTrailer().Cargo.Count(), 4);
}

TEST_F(CargoUnitTest, AUnitFallingOnTheRoadBreaksAtOnceAndIsGoneThreeSecondsLater) {
  LoadAndPlace();
  // The Ref is taken before the drop because the unit leaves the list when it breaks; it turns
  // false once the unit is destroyed.
  engine::Ref<CargoUnit> unit = TheTrailer().Cargo[2];
  DropOnGround(*unit, 6.0f);
  int frames = 0;
  while (unit->IsActive() && frames++ < 10) Step();
  ASSERT_FALSE(unit->IsActive());
  EXPECT_FALSE(TheTrailer().Cargo.Contains(unit));
  EXPECT_FALSE(Model(*unit).ActiveSelf());
  EXPECT_TRUE(Broken(*unit).ActiveSelf());
  EXPECT_GT(glm::dot(unit->GetTransform().Rotation(), glm::quat(1, 0, 0, 0)), 0.99f);
  EXPECT_EQ(TheTrailer().MaxCargoCount, 4);

  // At 60 frames a second, 170 frames end just before the three seconds and 20 more make 3.17 s,
  // so the removal is bracketed from both sides.
  Step(170);  // 2.83 s
  EXPECT_TRUE(unit);
  Step(20);
  EXPECT_FALSE(unit);
}

TEST_F(CargoUnitTest, TwoUnitsLostInOneStepAreBothRemoved) {
  LoadAndPlace();
  engine::Ref<CargoUnit> first = TheTrailer().Cargo[0];
  engine::Ref<CargoUnit> second = TheTrailer().Cargo[3];
  // Both units get the same height and tilt, one on each side of the road, so they meet the ground
  // together.
  DropOnGround(*first, 6.0f);
  DropOnGround(*second, -6.0f);
  Step(3);
  EXPECT_FALSE(first->IsActive());
  EXPECT_FALSE(second->IsActive());
  EXPECT_EQ(TheTrailer().Cargo.Count(), 2);
}

TEST_F(CargoUnitTest, ASecondContactWhileBreakingChangesNothing) {
  LoadAndPlace();
  CargoUnit& unit = *TheTrailer().Cargo[0];
  Touch(unit, Ground());
  Touch(unit, Ground());
  EXPECT_EQ(TheTrailer().Cargo.Count(), 3);
  EXPECT_FALSE(engine::Log::Contains("Exception"));
}

TEST_F(CargoUnitTest, ABrokenUnitWaitsOutAPauseBeforeItIsRemoved) {
  LoadAndPlace();
  engine::Ref<CargoUnit> unit = TheTrailer().Cargo[0];
  Touch(*unit, Ground());
  engine::Time::SetTimeScale(0.0f);
  // Ten seconds' worth of frames at time scale zero must not use up any of the three-second wait.
  Step(600);
  EXPECT_TRUE(unit);
  EXPECT_TRUE(Broken(*unit).ActiveSelf());
  engine::Time::SetTimeScale(1.0f);
  Step(190);
  EXPECT_FALSE(unit);
}

TEST_F(CargoUnitTest, AUnitWithOneChildShowsItAsItsBrokenForm) {
  LoadAndPlace();
  CargoUnit& unit = *TheTrailer().Cargo[1];
  engine::Destroy(Broken(unit));
  Step();
  ASSERT_EQ(unit.GetTransform().ChildCount(), 1);
  Touch(unit, Ground());
  // Model and broken form are the same child here, so showing it has to win over hiding it.
  EXPECT_TRUE(Model(unit).ActiveSelf());
}

}  // namespace
}  // namespace game
