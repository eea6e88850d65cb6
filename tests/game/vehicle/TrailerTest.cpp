// The trailer: hitching, its cargo list, and setting it down behind a car that was moved.
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/HingeJoint.h"
#include "game/level/LevelFixture.h"

namespace game {
namespace {

using testing::LevelFixture;

// Each test here loads the cargo and places the trailer through the fixture first, then moves the
// car or the cargo and checks the result.
class TrailerTest : public LevelFixture {};

TEST_F(TrailerTest, RemovingCargoTakesThatUnitOnlyAndKeepsTheLoadedCount) {
  LoadAndPlace();
  Trailer& trailer = TheTrailer();
  // Taken before the removal, because index 1 no longer names this unit afterwards and both the
  // second call and the `Contains` check need the same one.
  engine::Ref<CargoUnit> second = trailer.Cargo[1];
  trailer.OnCargoDestroyed(*second);
  EXPECT_EQ(trailer.Cargo.Count(), 3);
  EXPECT_FALSE(trailer.Cargo.Contains(second));
  trailer.OnCargoDestroyed(*second);  // no longer there: nothing happens
  EXPECT_EQ(trailer.Cargo.Count(), 3);
  EXPECT_EQ(trailer.MaxCargoCount, 4);
}

TEST_F(TrailerTest, PlacingAtTheHitchLinesTheTrailerAndItsCargoUpBehindAMovedCarAtRest) {
  LoadAndPlace();
  Trailer& trailer = TheTrailer();
  engine::Transform& self = trailer.GetTransform();
  std::vector<glm::vec3> loaded;
  // Positions are kept in the trailer's own space, so they can still be compared after the trailer
  // has moved and turned with the car.
  for (auto& unit : trailer.Cargo) loaded.push_back(self.InverseTransformPoint(unit->GetTransform().Position()));
  // The last of the four goes, so indices 0 to 2 of the remaining cargo still pair with the same
  // indices of `loaded`.
  engine::Ref<CargoUnit> lost = trailer.Cargo[3];
  trailer.OnCargoDestroyed(*lost);
  Step();

  glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  CarTransform().SetPositionAndRotation({20.0f, 1.0f, 50.0f}, turned);
  // Gives the trailer a speed to lose; without it the zero velocity expected below would prove
  // little.
  trailer.Body->SetVelocity({3.0f, 0.0f, 0.0f});
  trailer.PlaceAtHitch();

  EXPECT_LT(glm::length(TrailerAnchorPoint() - HitchPoint()), 1e-4f);
  // The dot product of two unit quaternions is the cosine of half the angle between them, so
  // 0.9999 allows about 1.6 degrees of error.
  EXPECT_GT(glm::dot(self.Rotation(), turned), 0.9999f);
  EXPECT_EQ(glm::length(trailer.Body->Velocity()), 0.0f);
  for (int i = 0; i < trailer.Cargo.Count(); ++i) {
    EXPECT_LT(glm::length(self.InverseTransformPoint(trailer.Cargo[i]->GetTransform().Position()) - loaded[i]), 1e-3f);
    EXPECT_EQ(glm::length(trailer.Cargo[i]->GetGameObject().GetComponent<engine::Rigidbody>()->Velocity()), 0.0f);
  }
  EXPECT_EQ(trailer.Hinge->ConnectedBody(), Car().Body);
  // A unit dropped from the list must not be carried along: it may not turn up in its old slot on
  // the moved trailer.
  EXPECT_NE(lost->GetTransform().Position(), self.TransformPoint(loaded[3]));
}

TEST_F(TrailerTest, APlacedTrailerIsNotYankedAfterTheCar) {
  LoadAndPlace();
  CarTransform().SetPositionAndRotation({30.0f, 1.0f, 80.0f}, glm::angleAxis(1.0f, glm::vec3(0, 1, 0)));
  TheTrailer().PlaceAtHitch();
  // Thirty steps give a badly placed hinge time to pull, which would show as speed or as a gap
  // between the two anchor points.
  Step(30);
  EXPECT_LT(glm::length(TheTrailer().Body->Velocity()), 1.0f);
  EXPECT_LT(glm::length(TrailerAnchorPoint() - HitchPoint()), 0.05f);
  EXPECT_EQ(TheTrailer().Cargo.Count(), 4);
}

TEST_F(TrailerTest, HitchingACarWithoutAConnectPointIsAClearError) {
  LoadAndPlace();
  auto bare = engine::GameObject::Create("BareCar");
  bare->SetActive(false);
  auto car = bare->AddComponent<CarControllerPhysics>();
  EXPECT_THROW(TheTrailer().SetCar(*car), engine::MissingReferenceError);
}

}  // namespace
}  // namespace game
