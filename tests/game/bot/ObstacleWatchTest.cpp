// The obstacles' future as the autopilot sees it, checked against what the engine then does:
// an animated obstacle after one cycle watched, a moving one along its own road, and two
// moving ones that meet and stop.
#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/TrackSpline.h"
#include "game/bot/ObstacleWatch.h"
#include "game/level/LevelFixture.h"
#include "game/objects/AnimatedObstacleUnit.h"
#include "game/objects/ObstacleAnimation.h"
#include "game/objects/SplineObstacleUnit.h"

namespace game {
namespace {

constexpr float STEP = 0.1f;
constexpr int ENTRIES = 41;  // four seconds

// The level's road runs straight along +z from the origin: across is world x.
class ObstacleWatchTest : public testing::LevelFixture {
 protected:
  void SetUp() override { LoadAndPlace(); }

  // A block sliding across the road at `along`, as the pattern builder makes one.
  engine::Ref<engine::GameObject> MakeSlider(float along, float amplitude, float period) {
    auto root = engine::GameObject::Create("Slider");
    root->SetLayer(OBSTACLE_LAYER);
    root->GetTransform().SetPosition({0.0f, 0.0f, along});
    root->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto animation = root->AddComponent<ObstacleAnimation>();
    animation->Movement = ObstacleAnimation::Motion::Slide;
    animation->Amplitude = amplitude;
    animation->Period = period;
    root->AddComponent<AnimatedObstacleUnit>()->Animation = animation;
    auto block = MakeBlock("Model", {0.0f, 0.0f, along}, {1.0f, 1.0f, 1.0f});
    block->GetTransform().SetParent(&root->GetTransform());
    block->GetComponent<engine::BoxCollider>()->SetCenter({0.0f, 0.5f, 0.0f});
    return root;
  }

  // A truck driving along a lane from `from` to `to` at `speed`.
  engine::Ref<engine::GameObject> MakeMover(const std::string& name, glm::vec3 from, glm::vec3 to, float speed) {
    auto lane = engine::GameObject::Create(name + "Road")->AddComponent<engine::TrackSpline>();
    lane->SetControlPoints({from, to});
    auto truck = MakeBlock(name, from, {2.0f, 2.0f, 3.0f});
    truck->SetActive(false);
    // Its body behind its origin, where the look-ahead ray starts.
    truck->GetComponent<engine::BoxCollider>()->SetCenter({0.0f, 1.15f, -1.8f});
    auto body = truck->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    auto follower = truck->AddComponent<engine::SplineFollower>();
    follower->SetSpeed(speed);
    follower->SetSpline(lane);
    truck->AddComponent<SplineObstacleUnit>()->Follower = follower;
    truck->SetActive(true);
    return truck;
  }

  // Frames of 1/60 s, looking at the obstacles after each.
  void Watch(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
      Step();
      watch.Observe(engine::Time::GameTime());
    }
  }

  // How far left across the road an obstacle reaches now: the least world x of its box.
  static float AcrossMin(engine::GameObject& obstacle) {
    auto box = obstacle.GetComponentInChildren<engine::BoxCollider>();
    float least = 1e9f;
    for (float x : {-0.5f, 0.5f})
      for (float z : {-0.5f, 0.5f}) {
        glm::vec3 corner = box->Center() + box->Size() * glm::vec3(x, 0.0f, z);
        least = std::min(least, box->GetTransform().TransformPoint(corner).x);
      }
    return least;
  }

  std::vector<ObstacleForecast> Forecast() { return watch.Forecast(0.0, 200.0, STEP, ENTRIES); }

  ObstacleWatch watch;
};

TEST_F(ObstacleWatchTest, AnAnimatedObstacleRepeatsWhatItWasSeenToDo) {
  auto slider = MakeSlider(60.0f, 3.0f, 2.0f);
  watch.Reset(engine::Ref<engine::TrackSpline>(Road()));
  Watch(2.5);
  auto forecasts = Forecast();
  ASSERT_EQ(forecasts.size(), 1u);
  EXPECT_TRUE(forecasts[0].Repeats);
  for (int k = 5; k < ENTRIES; k += 5) {
    Watch(0.5);
    EXPECT_NEAR(forecasts[0].Path[static_cast<size_t>(k)].AcrossMin, AcrossMin(*slider), 0.05f) << k;
  }
}

TEST_F(ObstacleWatchTest, AMovingObstacleDrivesOnAlongItsOwnRoad) {
  auto truck = MakeMover("Truck", {-20.0f, 0.0f, 80.0f}, {20.0f, 0.0f, 80.0f}, 4.0f);
  watch.Reset(engine::Ref<engine::TrackSpline>(Road()));
  Watch(0.1);
  auto forecasts = Forecast();
  ASSERT_EQ(forecasts.size(), 1u);
  EXPECT_FALSE(forecasts[0].Repeats);
  Watch(3.0);
  EXPECT_NEAR(forecasts[0].Path[30].AcrossMin, AcrossMin(*truck), 0.1f);
  EXPECT_NEAR(forecasts[0].Path[30].AlongMax - forecasts[0].Path[30].AlongMin, 2.0f, 0.05f) << "crossing sideways";
}

TEST_F(ObstacleWatchTest, MovingObstaclesThatMeetAreForecastToStop) {
  auto east = MakeMover("East", {-16.0f, 0.0f, 100.0f}, {40.0f, 0.0f, 100.0f}, 4.0f);
  auto west = MakeMover("West", {16.0f, 0.0f, 100.0f}, {-40.0f, 0.0f, 100.0f}, 4.0f);
  watch.Reset(engine::Ref<engine::TrackSpline>(Road()));
  Watch(0.1);
  auto forecasts = Forecast();
  ASSERT_EQ(forecasts.size(), 2u);
  const Footprint& eastLater = forecasts[0].Path.back();
  const Footprint& westLater = forecasts[1].Path.back();
  EXPECT_LT(eastLater.AcrossMax, westLater.AcrossMin) << "they stop apart instead of driving through each other";
  Watch(4.0);
  EXPECT_NEAR(eastLater.AcrossMin, AcrossMin(*east), 0.8f);
  EXPECT_NEAR(westLater.AcrossMin, AcrossMin(*west), 0.8f);
}

}  // namespace
}  // namespace game
