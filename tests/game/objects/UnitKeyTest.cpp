// The key: its speed ramp, its rest at 85 % of the road, and its pick-up by the car only.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/spline/SplineFollower.h"
#include "game/level/LevelFixture.h"
#include "game/objects/UnitKey.h"

namespace game {
namespace {

using testing::LevelFixture;
using testing::LevelSettings;

// Follows the level's key along the road through its speed ramp, its rest and its pick-up. The key
// sets the speed of its spline follower, so tests read the speed from both and the position from
// the follower. Some steps are 0.1 s long, which keeps the expected speeds easy to work out. The
// pick-up is tested by direct calls and by a real drive.
class UnitKeyTest : public LevelFixture {
 protected:
  UnitKey& Key() { return *Gameplay().Key; }
  engine::SplineFollower& Follower() { return *Key().Follower; }
  // A road long enough that the key does not reach its rest while it speeds up.
  static LevelSettings LongRoad() {
    LevelSettings settings;
    // The rest lies at 1700 units, while 80 frames of 0.1 s at no more than 20 units a second
    // cover at most 160.
    settings.Road = {{0, 0, 0}, {0, 0, 2000}};
    return settings;
  }
};

TEST_F(UnitKeyTest, TheKeySpeedsUpByItsAccelerationAndNeverPassesItsTopSpeed) {
  LoadLevel(LongRoad());
  struct Row {
    int frames;  // of 0.1 s since the key was enabled
    // The speed starts at 15 and gains 1 a second: 15.1 after one frame, 16 after ten. It reaches
    // 20 at frame 50, and frame 51 is the first that could pass it.
    float speed;
  } rows[] = {{1, 15.1f}, {10, 16.0f}, {25, 17.5f}, {50, 20.0f}, {51, 20.0f}, {80, 20.0f}};
  int done = 0;
  for (const Row& row : rows) {
    // The count carries over between rows, so the row for 10 frames steps nine more after the row
    // for 1.
    for (; done < row.frames; ++done) {
      Step(1, 0.1);
      EXPECT_LE(Key().Speed(), 20.0f);
    }
    EXPECT_NEAR(Key().Speed(), row.speed, 1e-4f) << row.frames;
    EXPECT_EQ(Follower().Speed(), Key().Speed());
  }
  EXPECT_EQ(Key().Speed(), 20.0f);
}

TEST_F(UnitKeyTest, TheKeyRestsForGoodAtEightyFivePercent) {
  LoadLevel();
  for (int i = 0; i < 200 && !Key().IsResting(); ++i) Step(1, 0.1);
  ASSERT_TRUE(Key().IsResting());
  // This is 0.85 as a float widened to double, slightly above the double 0.85.
  EXPECT_GE(Follower().Percent(), 0.8500000238418579);
  EXPECT_LT(Follower().Percent(), 0.87);
  EXPECT_EQ(Follower().Speed(), 0.0f);
  double rested = Follower().Percent();
  Step(30);
  EXPECT_EQ(Follower().Percent(), rested);
}

TEST_F(UnitKeyTest, AKeyEnabledPastItsRestStopsInItsFirstFrame) {
  LoadAndPlace();
  Key().GetGameObject().SetActive(false);
  Follower().SetStartPercent(0.9);
  // Done while the key is off, so that it is already at 0.9 when its first frame runs.
  Follower().Restart();
  Key().GetGameObject().SetActive(true);
  Step();
  EXPECT_TRUE(Key().IsResting());
  EXPECT_EQ(Follower().Speed(), 0.0f);
}

TEST_F(UnitKeyTest, WhileTheGameIsPausedTheKeyDoesNotMove) {
  LoadAndPlace();
  double before = Follower().Percent();
  engine::Time::SetTimeScale(0.0f);
  Step(60);
  EXPECT_EQ(Follower().Percent(), before);
}

TEST_F(UnitKeyTest, OnlyTheCarCollectsTheKeyAndOnlyOnce) {
  LoadAndPlace();
  Play();
  engine::Collider* others[] = {
      &*TheTrailer().GetGameObject().GetComponent<engine::BoxCollider>(),
      &*TheTrailer().Cargo[0]->GetGameObject().GetComponent<engine::BoxCollider>(),
  };
  // The car comes last because collecting the key switches its object off.
  for (engine::Collider* other : others) Key().OnTriggerEnter(*other);
  EXPECT_EQ(Player().Keys, 0);
  EXPECT_TRUE(Key().GetGameObject().ActiveSelf());
  Key().OnTriggerEnter(*Car().GetGameObject().GetComponent<engine::BoxCollider>());
  EXPECT_EQ(Player().Keys, 1);
  EXPECT_TRUE(Gameplay().CollectedKeyOnLevel);
  EXPECT_FALSE(Key().GetGameObject().ActiveSelf());
}

TEST_F(UnitKeyTest, DrivingIntoTheRestingKeyCollectsIt) {
  LevelSettings settings;
  // On a road of 20 units the rest is at 17, near enough for the key to reach it within the 60
  // frames below.
  settings.Road = {{0, 0, 0}, {0, 0, 20}};
  LoadAndPlace(settings);
  Step(60);
  ASSERT_TRUE(Key().IsResting());
  Play();
  for (int i = 0; i < 600 && Player().Keys == 0; ++i) Hold(1);
  EXPECT_EQ(Player().Keys, 1);
  EXPECT_FALSE(Key().GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace game
