// One attempt at a level on a small level with the real HUD: the start, the timer, crashes,
// time-outs, continues, the key, the level end and the car recovery.
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/level/LevelFixture.h"
#include "game/objects/ObstacleUnit.h"
#include "game/ui/UIPanelLevelCompleted.h"
#include "game/ui/UIPanelLevelFailed.h"
#include "game/ui/UIPanelOutOfTime.h"

namespace game {
namespace {

using testing::LevelFixture;
using testing::LevelSettings;

// glm's constructor takes w first, so the 1 is the scalar part.
constexpr glm::quat IDENTITY{1.0f, 0.0f, 0.0f, 0.0f};

// How far two rotations are apart, in radians.
float AngleBetween(glm::quat a, glm::quat b) {
  // The dot product of two unit quaternions is the cosine of half the angle: a turn of 0.2 against
  // none gives cos(0.1), and so 0.2 again. The absolute value is needed because q and -q are the
  // same rotation, and the minimum keeps rounding above 1 from making acos return NaN.
  return 2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b)))));
}

// Drives an attempt through the calls the game itself makes and reads the result from the manager,
// the HUD panels, the camera and the car. The usual order is LoadAndPlace, then Play, then the
// event under test, because a crash reported before the attempt runs is ignored.
class GameplayManagerTest : public LevelFixture {
 protected:
  // Tests pass the obstacle straight to OnPlayerCarCollision, so the car need not touch it.
  ObstacleUnit& MakeObstacle(const std::string& name, float z) {
    return *MakeBlock(name, {0.0f, 0.5f, z}, {2.0f, 1.0f, 1.0f})->AddComponent<ObstacleUnit>();
  }
  // Asks for the hierarchy, so a panel whose parent is switched off counts as closed.
  bool PanelOpen(engine::Component& panel) { return panel.GetGameObject().ActiveInHierarchy(); }
  UIPanelLevelFailed& FailedPanel() { return *Hud().PanelLevelFailed; }
  UIPanelOutOfTime& OutOfTimePanel() { return *Hud().PanelOutOfTime; }
  UIPanelLevelCompleted& CompletedPanel() { return *Hud().PanelLevelCompleted; }
  // Reads the button's own flag, which tells whether a continue is offered whether or not the
  // panel is open.
  bool FailedPanelOffersContinue() { return FailedPanel().ButtonContinue->GetGameObject().ActiveSelf(); }
  bool RigFollows() { return CameraController::Instance()->Camera->Enabled(); }

  // Runs the attempt until the level timer reaches 0.
  void RunOutOfTime() {
    // Less than one frame of 1/60 s, so a single step takes the timer from 0.01 to about -0.0067.
    Gameplay().LevelTimer = 0.01f;
    Step();
  }
  // The car's pose matches the hitch: no pull on the trailer.
  void ExpectTrailerAtHitch() {
    // The position alone would let a trailer swung round the hitch pass, so the rotation is
    // compared as well.
    EXPECT_LT(glm::length(TrailerAnchorPoint() - HitchPoint()), 1e-3f);
    EXPECT_LT(AngleBetween(TheTrailer().GetTransform().Rotation(), CarTransform().Rotation()), 1e-3f);
    EXPECT_TRUE(TheTrailer().GetGameObject().ActiveSelf());
  }
};

TEST_F(GameplayManagerTest, TheStartRoutineSetsTheCarDownAtTheRoadsStartWithTheTrailerAtTheHitch) {
  LoadLevel();
  // After two frames the routine has chosen the pattern, road and trailer and switched the car
  // off. It sets the car down in the third frame.
  Step(2);
  EXPECT_EQ(Gameplay().CurrentPattern, GameProgressionManager::Instance()->Patterns[0]);
  EXPECT_EQ(Gameplay().Spline, &Road());
  EXPECT_EQ(Gameplay().LevelTimer, 60.0f);
  EXPECT_EQ(Gameplay().Key->Follower->Spline(), &Road());
  EXPECT_EQ(Car().Spline, &Road());
  EXPECT_EQ(Car().Trailer, Catalogue().Trailers[0]);
  EXPECT_TRUE(engine::Log::Contains("TRAILER => Trailer0 (Trailer)"));
  EXPECT_FALSE(Car().GetGameObject().ActiveSelf());

  Step();
  EXPECT_TRUE(Car().GetGameObject().ActiveSelf());
  EXPECT_LT(glm::length(CarTransform().Position() - glm::vec3(0.0f, 1.0f, 0.0f)), 0.01f);
  ExpectTrailerAtHitch();
  // Exactly zero: the trailer was placed at the hitch, not dragged there by the joint.
  EXPECT_EQ(glm::length(TheTrailer().Body->Velocity()), 0.0f);
  EXPECT_EQ(CameraController::Instance()->Camera->Follow(), &CarTransform());
  EXPECT_FALSE(Gameplay().IsGameActive);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(GameplayManagerTest, TheTrailerAndItsCargoStayInPlayBehindTheCar) {
  LoadAndPlace();
  Step(60);
  EXPECT_TRUE(TheTrailer().GetGameObject().ActiveInHierarchy());
  EXPECT_EQ(TheTrailer().Cargo.Count(), 4);
  EXPECT_LT(glm::length(TrailerAnchorPoint() - HitchPoint()), 0.05f);
  EXPECT_LT(glm::length(TheTrailer().Body->Velocity()), 0.5f);
}

TEST_F(GameplayManagerTest, ARoadWithNothingUnderItLeavesTheCarOutOfPlay) {
  LevelSettings settings;
  // The road runs far below the level's ground, so there is nothing to set the car down on, and
  // the car and trailer stay switched off.
  settings.Road = {{0, -100, 0}, {0, -100, 100}};
  LoadAndPlace(settings);
  EXPECT_FALSE(Car().GetGameObject().ActiveSelf());
  EXPECT_FALSE(TheTrailer().GetGameObject().ActiveSelf());
}

TEST_F(GameplayManagerTest, AStartWithoutAnOffsetForTheCarStopsBeforeTheCarIsSetDown) {
  LoadLevel();
  // Cleared after loading but before the first frame, so the start routine meets the missing
  // offset.
  Catalogue().Offsets_1.Clear();
  Step(4);
  EXPECT_TRUE(engine::Log::Contains("trailer 0 has no offset for car 0"));
  // Still active because the routine ended before the step that switches the car off.
  EXPECT_TRUE(Car().GetGameObject().ActiveSelf());
  EXPECT_NEAR(CarTransform().Position().z, 3.0f, 0.1f);  // where the catalogue put it
}

TEST_F(GameplayManagerTest, TheKeyShowsOnEvenLevelsOnly) {
  struct Row {
    int level;
    bool shown;
  } rows[] = {{0, true}, {1, false}, {2, true}, {3, false}, {4, true}, {5, false}};
  for (const Row& row : rows) {
    // The level number is set before loading, and the key is checked without a further frame, so
    // the choice must already be made by the load.
    Player().CurrentLevel = row.level;
    LoadLevel();
    EXPECT_EQ(Gameplay().Key->GetGameObject().ActiveSelf(), row.shown) << row.level;
  }
}

TEST_F(GameplayManagerTest, TheFirstTouchWithoutTheMenuStartsTheAttemptAndTheTimerThenCounts) {
  LoadAndPlace();
  // Half a second of waiting on the menu must not use up level time.
  Step(30);
  EXPECT_EQ(Gameplay().LevelTimer, 60.0f);
  // The HUD has to be told of the start first, and the touch in the next frame then begins the
  // attempt.
  Hud().OnGameStart();
  nextInput.pointerWentDown = true;
  Step();
  EXPECT_TRUE(Gameplay().IsGameStarted);
  EXPECT_TRUE(Gameplay().IsGameActive);
  Step(60);
  // The frame of the touch counts too, which makes 61 frames with the 60 stepped here: 60 - 61/60
  // is about 58.98.
  EXPECT_NEAR(Gameplay().LevelTimer, 60.0f - 61.0f / 60.0f, 1e-3f);
}

TEST_F(GameplayManagerTest, ATimeOutFreezesTheGameAndTheExtensionIsGrantedOnce) {
  LoadAndPlace();
  Play();
  RunOutOfTime();
  float left = Gameplay().LevelTimer;
  EXPECT_LE(left, 0.0f);
  // The timer is not set back to 0, so up to one frame's time may remain below it, here about
  // -0.0067.
  EXPECT_GT(left, -0.02f);
  EXPECT_FALSE(Gameplay().IsGameActive);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
  EXPECT_TRUE(PanelOpen(OutOfTimePanel()));
  EXPECT_FALSE(PanelOpen(FailedPanel()));
  EXPECT_FALSE(RigFollows());
  EXPECT_FALSE(Car().VehiclePhysics->Enabled());
  // Frames still run at time scale 0, but the timer must not move with them.
  Step(30);
  EXPECT_EQ(Gameplay().LevelTimer, left);

  ASSERT_TRUE(OutOfTimePanel().ButtonContinue->Click());
  // The ten seconds are added to what was left, so -0.0067 becomes about 9.9933, not a round 10.
  EXPECT_NEAR(Gameplay().LevelTimer, left + 10.0f, 1e-5f);
  EXPECT_TRUE(Gameplay().UsedTimerBoost());
  EXPECT_TRUE(Gameplay().IsGameActive);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_TRUE(RigFollows());
  EXPECT_TRUE(Car().VehiclePhysics->Enabled());

  // The extension is used up, so this time-out goes straight to the failed panel, which offers no
  // continue either.
  RunOutOfTime();
  EXPECT_TRUE(PanelOpen(FailedPanel()));
  EXPECT_FALSE(FailedPanelOffersContinue());
  EXPECT_FALSE(PanelOpen(OutOfTimePanel()));
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
}

TEST_F(GameplayManagerTest, ACrashFreezesTheTimerAndTheContinuePutsTheCarBackBehindTheShield) {
  LoadAndPlace();
  ObstacleUnit& obstacle = MakeObstacle("Block", 60.0f);
  Play();
  Hold(90);
  glm::vec3 beforeCrash = CarTransform().Position();
  // A slight turn away from the road's direction, so that the check after the continue can tell
  // the rotation at the crash from one taken from the road.
  glm::quat crashRotation = glm::angleAxis(0.2f, glm::vec3(0, 1, 0));
  CarTransform().SetRotation(crashRotation);
  Gameplay().OnPlayerCarCollision(obstacle);
  float stoppedAt = Gameplay().LevelTimer;
  EXPECT_TRUE(engine::Log::Contains("Level Death"));
  EXPECT_FALSE(Gameplay().IsGameActive);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
  EXPECT_FALSE(PanelOpen(FailedPanel())) << "the frozen crash shows first";
  EXPECT_EQ(Gameplay().CarDeathObstacle(), &obstacle);
  Step(30);
  EXPECT_EQ(Gameplay().LevelTimer, stoppedAt);
  // The pause before the panel passes although the time scale is 0. At 60 frames a second its
  // length in seconds times 60 gives the frames to wait.
  Step(static_cast<int>(HUD::CRASH_PAUSE * 60.0f));
  EXPECT_TRUE(PanelOpen(FailedPanel()));
  EXPECT_TRUE(FailedPanelOffersContinue());

  ASSERT_TRUE(FailedPanel().ButtonContinue->Click());
  EXPECT_FALSE(obstacle.GetGameObject().ActiveSelf());
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
  // The continue switches the car off at once and sets it down in the next frame, so the pose is
  // checked after one more step.
  EXPECT_FALSE(Car().GetGameObject().ActiveSelf());
  Step();
  EXPECT_TRUE(Car().GetGameObject().ActiveSelf());
  glm::vec3 placed = CarTransform().Position();
  EXPECT_NEAR(placed.x, 0.0f, 1e-3f);
  EXPECT_NEAR(placed.y, 1.0f, 0.01f);
  // The distance along the road is kept, while x returns to the road's line at 0.
  EXPECT_NEAR(placed.z, beforeCrash.z, 0.05f);
  EXPECT_LT(AngleBetween(CarTransform().Rotation(), crashRotation), 1e-3f);
  ExpectTrailerAtHitch();
  auto& shield = *Gameplay().ObjPlayerShield;
  EXPECT_TRUE(shield.ActiveSelf());
  // The shield stands 1.5 units behind the car, measured against the car's own forward direction.
  EXPECT_LT(glm::length(shield.GetTransform().Position() - (placed - CarTransform().Forward() * 1.5f)), 1e-3f);
  EXPECT_TRUE(RigFollows());
  EXPECT_TRUE(Car().VehiclePhysics->Enabled());
  Step(60);
  // One frame set the car down and 60 followed, so 61 frames have run since the continue, and none
  // of the frozen time was taken off.
  EXPECT_NEAR(Gameplay().LevelTimer, stoppedAt - 61.0f / 60.0f, 1e-3f);

  ObstacleUnit& second = MakeObstacle("Block2", 120.0f);
  Gameplay().OnPlayerCarCollision(second);
  // The cast cuts off any fraction of a frame, so one more is added to be past the pause.
  Step(static_cast<int>(HUD::CRASH_PAUSE * 60.0f) + 1);
  EXPECT_TRUE(PanelOpen(FailedPanel()));
  EXPECT_FALSE(FailedPanelOffersContinue());
}

TEST_F(GameplayManagerTest, CrashReportsOutsideARunningAttemptAreIgnored) {
  LoadAndPlace();
  ObstacleUnit& obstacle = MakeObstacle("Block", 60.0f);
  Gameplay().OnPlayerCarCollision(obstacle);  // still waiting on the menu
  EXPECT_FALSE(engine::Log::Contains("Level Death"));
  Play();
  // The attempt has already ended when the crash is reported, so it must neither log a death nor
  // replace the open panel.
  RunOutOfTime();
  Gameplay().OnPlayerCarCollision(obstacle);  // the out-of-time panel is open
  EXPECT_FALSE(engine::Log::Contains("Level Death"));
  EXPECT_FALSE(PanelOpen(FailedPanel()));
  EXPECT_TRUE(PanelOpen(OutOfTimePanel()));
}

TEST_F(GameplayManagerTest, AKeyPickedUpCountsOnlyIfTheAttemptDoesNotFailAfterIt) {
  enum class End { Crash, TimeOut, CrashThenContinueAndFinish, Finish };
  struct Row {
    End end;
    int keysAfter;
  } rows[] = {
      {End::Crash, 1},                       // taken back at the crash
      {End::TimeOut, 1},                     // taken back at the time-out
      {End::CrashThenContinueAndFinish, 1},  // lost at the crash, not regained
      {End::Finish, 2},                      // kept
  };
  for (const Row& row : rows) {
    // The player's progress outlives a load, so the count is set again for each row.
    Player().Keys = 1;
    LoadAndPlace();
    ObstacleUnit& obstacle = MakeObstacle("Block", 60.0f);
    Play();
    Step();
    Gameplay().OnPlayerCollectKey();
    // The key is credited on pick-up and taken back by a failure: the count goes from 1 to 2, and
    // a crash returns it to 1.
    EXPECT_EQ(Player().Keys, 2);
    EXPECT_TRUE(Gameplay().CollectedKeyOnLevel);
    switch (row.end) {
      case End::Crash:
        Gameplay().OnPlayerCarCollision(obstacle);
        break;
      case End::TimeOut:
        RunOutOfTime();
        break;
      case End::CrashThenContinueAndFinish:
        Gameplay().OnPlayerCarCollision(obstacle);
        Gameplay().ContinueGame();
        // Lets the continued car be set down before the level end is reported.
        Step(2);
        Gameplay().OnLevelEndReached();
        break;
      case End::Finish:
        Gameplay().OnLevelEndReached();
        break;
    }
    EXPECT_EQ(Player().Keys, row.keysAfter) << static_cast<int>(row.end);
  }
}

TEST_F(GameplayManagerTest, TheLevelEndCountsTheCargoStillCarriedAndAdvancesTheLevel) {
  struct Row {
    // The trailer carries four units, so 4 empties it.
    int lost;           // units lost on the road before the end
    int hidden;         // carried units whose objects are inactive
    // The reward of the first unit still in the list, not a sum over the units, or x0 when none is
    // left.
    const char* value;  // the cargo value the completed panel shows
    bool cargoShown;
  } rows[] = {
      {0, 0, "x7", true},   // everything arrived; the first unit's reward
      {1, 0, "x10", true},  // the first unit is lost: the next one's reward
      {0, 1, "x7", true},   // an inactive unit does not count but the first one still sets the value
      {4, 0, "x0", false},  // nothing arrived
  };
  for (const Row& row : rows) {
    Player().CurrentLevel = 4;
    LoadAndPlace();
    Trailer& trailer = TheTrailer();
    // Makes the first unit differ from the others, so the value shown tells which unit it came
    // from: 7 for this one, 10 for the next.
    trailer.Cargo[0]->RewardCoins = 7;
    // A lost unit leaves the list, so index 0 is the next unit on each pass.
    for (int i = 0; i < row.lost; ++i) trailer.OnCargoDestroyed(*trailer.Cargo[0]);
    // Hidden units stay in the list and are taken from its end, so the first unit goes on setting
    // the value.
    for (int i = 0; i < row.hidden; ++i) trailer.Cargo[trailer.Cargo.Count() - 1 - i]->GetGameObject().SetActive(false);
    Play();
    Step();
    Gameplay().OnLevelEndReached();
    EXPECT_EQ(CompletedPanel().TextCargoValue->GetText(), row.value) << row.lost << "/" << row.hidden;
    EXPECT_EQ(CompletedPanel().ObjRewardCargo->ActiveSelf(), row.cargoShown) << row.lost << "/" << row.hidden;
    EXPECT_EQ(Player().CurrentLevel, 5);
    EXPECT_TRUE(Gameplay().IsFinish);
    EXPECT_FALSE(Gameplay().IsGameActive);
    // Unlike a crash or a time-out, reaching the end does not freeze the game.
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(RigFollows());
    EXPECT_EQ(engine::Log::CountContaining("Level End"), 1);
    // Without clearing, the count of "Level End" would grow from row to row.
    engine::Log::ClearMemory();
  }
}

TEST_F(GameplayManagerTest, CargoLostOnTheRoadBeforeTheEndIsNotCounted) {
  LoadAndPlace();
  Trailer& trailer = TheTrailer();
  CargoUnit& unit = *trailer.Cargo[1];
  // Put down beside the trailer, near the ground. The frames that follow let the game notice the
  // loss by itself.
  unit.GetTransform().SetPosition({6.0f, 0.3f, 10.0f});
  Step(10);
  // The loss has to be settled before the end is reached, or the count below would prove nothing.
  ASSERT_FALSE(unit.IsActive());
  Play();
  Gameplay().OnLevelEndReached();
  EXPECT_EQ(trailer.Cargo.Count(), 3);
  EXPECT_TRUE(CompletedPanel().ObjRewardCargo->ActiveSelf());
}

TEST_F(GameplayManagerTest, FixingACarThatNeverCrashedTurnsItAlongTheRoad) {
  LoadAndPlace();
  Play();
  Step();
  // Three units off the road's line and rolled by 3 radians, almost upside down. Afterwards x is 0
  // and z still 50. With no crash rotation to restore, the road's direction along z gives the
  // identity.
  CarTransform().SetPositionAndRotation({3.0f, 1.0f, 50.0f}, glm::angleAxis(3.0f, glm::vec3(0, 0, 1)));
  float timer = Gameplay().LevelTimer;
  Gameplay().FixCar();
  Step();
  EXPECT_NEAR(CarTransform().Position().x, 0.0f, 1e-3f);
  EXPECT_NEAR(CarTransform().Position().y, 1.0f, 0.01f);
  EXPECT_NEAR(CarTransform().Position().z, 50.0f, 0.05f);
  EXPECT_LT(AngleBetween(CarTransform().Rotation(), IDENTITY), 1e-3f);
  ExpectTrailerAtHitch();
  EXPECT_TRUE(Gameplay().IsGameActive);
  // Recovery neither stops nor refills the timer.
  EXPECT_LT(Gameplay().LevelTimer, timer);
}

TEST_F(GameplayManagerTest, WithoutDeveloperModeKeyTLeavesTheCarWhereItIs) {
  LoadAndPlace();
  glm::vec3 start = CarTransform().Position();
  nextInput.keysWentDown.insert(engine::KeyCode::T);
  // Two frames are needed, since a jump would switch the car off in the first and move it in the
  // second. Frames of zero length keep physics from moving it meanwhile.
  Step(2, 0.0);
  EXPECT_TRUE(Car().GetGameObject().ActiveSelf());
  EXPECT_LT(glm::length(CarTransform().Position() - start), 0.01f);
}

TEST_F(GameplayManagerTest, KeyTJumpsToTheRoadsEndKeepingTheRotation) {
  // Switched on before loading. Without it the same key press does nothing.
  engine.SetDeveloperMode(true);
  LoadAndPlace();
  glm::quat rotation = glm::angleAxis(0.3f, glm::vec3(0, 1, 0));
  CarTransform().SetRotation(rotation);
  // Frames without a physics step, so that nothing but the jump turns or moves the car.
  nextInput.keysWentDown.insert(engine::KeyCode::T);
  Step(1, 0.0);
  // The jump uses the same two steps as a continue: off in this frame, set down in the next, here
  // at the road's end at z = 200.
  EXPECT_FALSE(Car().GetGameObject().ActiveSelf());
  Step(1, 0.0);
  EXPECT_LT(glm::length(CarTransform().Position() - glm::vec3(0.0f, 1.0f, 200.0f)), 0.01f);
  EXPECT_LT(AngleBetween(CarTransform().Rotation(), rotation), 1e-3f);
  ExpectTrailerAtHitch();
}

TEST_F(GameplayManagerTest, KeyRReloadsTheLevel) {
  LoadAndPlace();
  engine::Ref<GameplayManager> first = GameplayManager::Instance();
  nextInput.keysWentDown.insert(engine::KeyCode::R);
  Step();
  // The reference turns false once its object is destroyed, so the instance found below must be a
  // new one.
  EXPECT_FALSE(first);
  EXPECT_TRUE(GameplayManager::HasInstance());
  EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), LEVEL);
}

TEST_F(GameplayManagerTest, AGarageChangeRebuildsTheNewCarAtTheStartWithTheFullTime) {
  LevelSettings settings;
  settings.Cars = 2;
  settings.Trailers = 2;
  LoadAndPlace(settings);
  Play();
  Step(30);
  // The choice goes into the player's progress first, because ResetupCar takes the car and trailer
  // from there.
  Player().CurrentCar = 1;
  Player().CurrentTrailer = 1;
  Gameplay().ResetupCar();
  // The new car is the player's at once, although it is set down some frames later.
  EXPECT_EQ(Gameplay().PlayerCar, Catalogue().Cars[1]);
  Step(3);
  EXPECT_FALSE(Catalogue().Cars[0]->GetGameObject().ActiveSelf());
  EXPECT_TRUE(Car().GetGameObject().ActiveSelf());
  EXPECT_EQ(Car().Trailer, Catalogue().Trailers[1]);
  // Reset to the pattern's time in the first frame, then two frames of running.
  EXPECT_NEAR(Gameplay().LevelTimer, 60.0f - 2.0f / 60.0f, 1e-4f);
  EXPECT_EQ(CameraController::Instance()->Camera->Follow(), &CarTransform());
  ExpectTrailerAtHitch();
}

// The garage can change the car before the level's own start has run its first frame: that
// start must not go on with the car and trailer the garage put away.
TEST_F(GameplayManagerTest, AGarageChangeBeforeTheStartHasRunSetsDownOnlyTheNewCar) {
  LevelSettings settings;
  settings.Cars = 2;
  settings.Trailers = 2;
  LoadLevel(settings);
  Step();  // the start routine began and waits for its frame
  Player().CurrentCar = 1;
  Player().CurrentTrailer = 1;
  Gameplay().ResetupCar();
  Step(4);
  EXPECT_EQ(engine::Log::CountContaining("Exception"), 0);
  // The line is logged once per start that reaches the trailer, so a count of 1 shows that the
  // interrupted start did not go on beside the new one.
  EXPECT_EQ(engine::Log::CountContaining("TRAILER => "), 1);
  EXPECT_EQ(Gameplay().PlayerCar, Catalogue().Cars[1]);
  EXPECT_EQ(Car().Trailer, Catalogue().Trailers[1]);
  ExpectTrailerAtHitch();
}

}  // namespace
}  // namespace game
