// Obstacles: the crash report on the car's contact, the shield, the animated obstacle that
// freezes, and the moving obstacle that stops behind another one.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/TrackSpline.h"
#include "game/level/LevelFixture.h"
#include "game/objects/AnimatedObstacleUnit.h"
#include "game/objects/ObstacleUnit.h"
#include "game/objects/SplineObstacleUnit.h"

namespace game {
namespace {

using testing::LevelFixture;

// Checks obstacles in two ways: by letting the car or a mover run up to them over stepped frames,
// and by calling their contact methods directly on obstacles placed away from the car.
// LoadAndPlace comes first, then the obstacles are made, and Play starts the run where the test
// needs one. Crashes are counted in the log, which shows repeats that the game's active flag would
// hide. Movers share one lane, made on first use, so that one can come up behind another.
class ObstacleUnitTest : public LevelFixture {
 protected:
  // Fills in the other object alone, which is enough for an obstacle to recognise the car.
  static void Touch(ObstacleUnit& obstacle, engine::GameObject& other) {
    engine::Collision collision;
    collision.OtherObject = engine::Ref<engine::GameObject>(other);
    obstacle.OnCollisionEnter(collision);
  }
  engine::Collider& ShieldCollider() { return *Gameplay().ObjPlayerShield->GetComponent<engine::BoxCollider>(); }
  int Crashes() { return engine::Log::CountContaining("Level Death"); }

  // A moving obstacle on a lane beside the road, at `percent` of it, driving at `speed`.
  engine::Ref<SplineObstacleUnit> MakeMover(const std::string& name, double percent, float speed) {
    if (!lane) {
      lane = engine::GameObject::Create("Lane")->AddComponent<engine::TrackSpline>();
      // The lane is 200 units long and runs along z, so a start of 0.1 stands at z = 20 and 0.5 at
      // z = 100.
      lane->SetControlPoints({{10, 0, 0}, {10, 0, 200}});
    }
    // Standing on its origin, as a follower carries it; the look-ahead ray starts inside it.
    auto object = MakeBlock(name, {10.0f, 0.0f, 0.0f}, {1.5f, 2.0f, 2.0f});
    object->GetComponent<engine::BoxCollider>()->SetCenter({0.0f, 1.0f, 0.0f});
    // Kept inactive while it is put together, so that the follower has its spline and the mover
    // its follower when they are enabled.
    object->SetActive(false);
    auto body = object->AddComponent<engine::Rigidbody>();
    // The follower carries the body, so physics must neither push it nor pull it down. The shield
    // test relies on gravity being off here to see it turned on.
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    auto follower = object->AddComponent<engine::SplineFollower>();
    follower->SetStartPercent(percent);
    follower->SetSpline(lane);
    follower->SetSpeed(speed);
    auto mover = object->AddComponent<SplineObstacleUnit>();
    mover->Follower = follower;
    object->SetActive(true);
    return mover;
  }

  engine::Ref<engine::TrackSpline> lane;
};

TEST_F(ObstacleUnitTest, DrivingIntoAnObstacleEndsTheRunOnce) {
  LoadAndPlace();
  auto block = MakeBlock("Block", {0.0f, 0.75f, 14.0f}, {4.0f, 1.5f, 1.0f});
  block->AddComponent<ObstacleUnit>();
  Play();
  // The limit of 600 frames lets a car that never arrives fail the checks below instead of looping
  // for ever.
  for (int i = 0; i < 600 && Gameplay().IsGameActive; ++i) Hold(1);
  EXPECT_EQ(Crashes(), 1);
  EXPECT_FALSE(Gameplay().IsGameActive);
  engine::Time::SetTimeScale(1.0f);  // keep the physics running: further contacts change nothing
  Hold(60);
  EXPECT_EQ(Crashes(), 1);
}

TEST_F(ObstacleUnitTest, OnlyTheCarCrashesTheRun) {
  LoadAndPlace();
  ObstacleUnit& obstacle = *MakeBlock("Block", {0.0f, 0.5f, 80.0f}, glm::vec3(1.0f))->AddComponent<ObstacleUnit>();
  Play();
  // The contacts that must not count come before the car's, while the run is still going; after a
  // crash a further report would not show.
  Touch(obstacle, TheTrailer().GetGameObject());
  Touch(obstacle, TheTrailer().Cargo[0]->GetGameObject());
  Touch(obstacle, Ground());
  EXPECT_EQ(Crashes(), 0);
  Touch(obstacle, Car().GetGameObject());
  EXPECT_EQ(Crashes(), 1);
  // The level keeps the obstacle that ended the run, so the pointer must be this very one.
  EXPECT_EQ(Gameplay().CarDeathObstacle(), &obstacle);
}

TEST_F(ObstacleUnitTest, APlainObstacleTouchedByTheShieldIsUnchanged) {
  LoadAndPlace();
  ObstacleUnit& obstacle = *MakeBlock("Block", {0.0f, 0.5f, 80.0f}, glm::vec3(1.0f))->AddComponent<ObstacleUnit>();
  obstacle.OnTriggerEnter(ShieldCollider());
  EXPECT_TRUE(obstacle.GetGameObject().ActiveSelf());
  EXPECT_TRUE(obstacle.Enabled());
}

TEST_F(ObstacleUnitTest, AnAnimatedObstacleFreezesWhereTheCarHitIt) {
  LoadAndPlace();
  auto block = MakeBlock("Swinger", {0.0f, 2.0f, 80.0f}, glm::vec3(1.0f));
  auto animation = block->AddComponent<ObstacleAnimation>();
  animation->Movement = ObstacleAnimation::Motion::Slide;
  animation->Amplitude = 3.0f;
  auto obstacle = block->AddComponent<AnimatedObstacleUnit>();
  obstacle->Animation = animation;
  Play();
  // Lets the slide leave its starting point, so that the frozen pose differs from the one it began
  // with.
  Step(20);
  Touch(*obstacle, Car().GetGameObject());
  EXPECT_EQ(Crashes(), 1);
  EXPECT_FALSE(animation->IsPlaying());
  EXPECT_FALSE(animation->Enabled());
  glm::vec3 frozen = block->GetTransform().Position();
  // With time running, the pose can hold only because the animation was stopped.
  engine::Time::SetTimeScale(1.0f);
  Step(30);
  EXPECT_EQ(block->GetTransform().Position(), frozen);
}

// Animation is left unset, so the contact must cope with an empty reference and still report the
// crash.
TEST_F(ObstacleUnitTest, AnAnimatedObstacleWithoutAnimationsStillEndsTheRun) {
  LoadAndPlace();
  auto obstacle = MakeBlock("Still", {0.0f, 0.5f, 80.0f}, glm::vec3(1.0f))->AddComponent<AnimatedObstacleUnit>();
  Play();
  Touch(*obstacle, Car().GetGameObject());
  EXPECT_EQ(Crashes(), 1);
}

TEST_F(ObstacleUnitTest, TheRearMoverStopsForGoodWhenTheFrontOneIsCloseAhead) {
  LoadAndPlace();
  auto front = MakeMover("Front", 0.1, 0.0f);  // standing at 20 units
  auto rear = MakeMover("Rear", 0.0, 5.0f);
  Step(60);
  // The movers start 20 units apart, so a rear one still driving shows that it was not stopped
  // merely by having another ahead.
  EXPECT_TRUE(rear->Follower->Enabled());
  for (int i = 0; i < 300 && rear->Follower->Enabled(); ++i) Step();
  ASSERT_FALSE(rear->Follower->Enabled());
  // The gap is taken between the two origins along z, the direction of the lane. From 20 units it
  // must have shrunk to more than 5 and at most 8.
  float gap = front->GetTransform().Position().z - rear->GetTransform().Position().z;
  EXPECT_LE(gap, 7.0f + 1.0f);
  EXPECT_GT(gap, 5.0f);
  // The front mover drives away and the road ahead clears, yet the rear one must not start again.
  front->Follower->SetSpeed(10.0f);
  Step(120);
  EXPECT_FALSE(rear->Follower->Enabled());
}

// Switching the follower off stops the drive along the lane; turning gravity on is the sign of the
// drop.
TEST_F(ObstacleUnitTest, TheShieldStopsAMoverAndDropsIt) {
  LoadAndPlace();
  auto mover = MakeMover("Mover", 0.5, 5.0f);
  mover->OnTriggerEnter(ShieldCollider());
  EXPECT_FALSE(mover->Follower->Enabled());
  EXPECT_TRUE(mover->GetGameObject().GetComponent<engine::Rigidbody>()->UseGravity());
}

TEST_F(ObstacleUnitTest, MoversJoinTheLevelRunsListAndLookOnlyAtTheObstacleLayer) {
  LoadAndPlace();
  auto mover = MakeMover("Mover", 0.5, 0.0f);
  EXPECT_EQ(mover->LayerMask(), 1u << OBSTACLE_LAYER);
  mover->GetGameObject().SetActive(false);
  mover->GetGameObject().SetActive(true);
  EXPECT_EQ(Gameplay().SplineObstacles.Count(), 2);
  // The car straight ahead is not on that layer: the mover drives on.
  CarTransform().SetPosition({10.0f, 1.0f, 103.0f});
  // The mover stands at z = 100, so the car is 3 units ahead, nearer than the gap at which a mover
  // stops behind another obstacle. Its speed is 0, so the follower staying enabled is what shows
  // that it was not stopped.
  Step();
  EXPECT_TRUE(mover->Follower->Enabled());
}

}  // namespace
}  // namespace game
