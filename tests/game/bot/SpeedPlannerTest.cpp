// The choice of speed, driven in a loop against scripted obstacles: each case runs a car
// that does what the planner says (pulling as the default model pulls, slowing as the plan
// assumed) and checks that it never touches an obstacle and gets where it should.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "game/bot/SpeedPlanner.h"

namespace game {
namespace {

constexpr double ROAD = 300.0;
constexpr float HALF_ROAD = 3.5f;

// Where an obstacle is at a time in seconds from the start.
using Motion = std::function<Footprint(double)>;

Footprint Box(float along, float length, float acrossMin, float acrossMax) {
  return {along, along + length, acrossMin, acrossMax, 0.0f, 2.0f};
}

struct Obstacle {
  Motion At;
  bool Repeats = false;
};

struct Outcome {
  bool Touched = false;
  double Distance = 0.0;
  float Seconds = 0.0f;  // until the road's end, or the whole run
  bool ReachedEnd = false;
};

class SpeedPlannerLoop {
 public:
  static constexpr float DT = 0.05f;

  Outcome Drive(const std::vector<Obstacle>& obstacles, float seconds, double start = 0.0) const {
    Outcome outcome;
    double distance = start;
    float speed = 0.0f;
    SpeedPlanner::Plan previous;
    float decidedAt = 0.0f;
    for (float t = 0.0f; t < seconds; t += DT) {
      SpeedPlanner::Situation situation;
      situation.Distance = distance;
      situation.Speed = speed;
      situation.RoadLength = ROAD;
      situation.Vehicle = {Car()};
      situation.Previous = {previous.Wait - (t - decidedAt), previous.Cap};
      for (const Obstacle& obstacle : obstacles) {
        ObstacleForecast forecast{{}, obstacle.Repeats};
        for (int k = 0; k < planner.Entries(); ++k)
          forecast.Path.push_back(obstacle.At(t + k * planner.GetSettings().Step));
        situation.Forecasts.push_back(forecast);
      }
      SpeedPlanner::Decision decision = planner.Decide(situation);
      previous = {decision.Wait, decision.Cap};
      decidedAt = t;
      float slowing = decision.Urgent ? planner.GetSettings().HardDeceleration : planner.GetSettings().SoftDeceleration;
      if (speed < decision.TargetSpeed)
        speed = std::min(decision.TargetSpeed, speed + model.Acceleration(speed) * DT);
      else
        speed = std::max(decision.TargetSpeed, speed - slowing * DT);
      distance += speed * DT;
      Footprint body{static_cast<float>(distance) - Car().Rear,
                     static_cast<float>(distance) + Car().Front,
                     -Car().HalfWidth,
                     Car().HalfWidth,
                     Car().Bottom,
                     Car().Top};
      for (const Obstacle& obstacle : obstacles)
        outcome.Touched = outcome.Touched || body.Overlaps(obstacle.At(t + DT));
      outcome.Seconds = t + DT;
      if (distance >= ROAD) {
        outcome.ReachedEnd = true;
        break;
      }
    }
    outcome.Distance = distance;
    return outcome;
  }

  static SpeedPlanner::Part Car() { return {2.0f, 8.0f, 1.0f, 0.2f, 1.6f}; }

  SpeedPlanner planner;
  DriveModel model;
};

TEST(SpeedPlannerTest, AnEmptyRoadIsDrivenAtTopSpeed) {
  SpeedPlanner planner;
  SpeedPlanner::Situation situation;
  situation.RoadLength = ROAD;
  situation.Vehicle = {SpeedPlannerLoop::Car()};
  auto decision = planner.Decide(situation);
  EXPECT_FLOAT_EQ(decision.TargetSpeed, planner.GetSettings().TopSpeed);
  EXPECT_TRUE(decision.Clear);
  EXPECT_FALSE(decision.Urgent);
}

TEST(SpeedPlannerTest, TheRoadsLimitAheadIsKeptInTime) {
  // 10 m/s allowed from metre 100 on; the car brakes for it in time at the planned rate.
  std::vector<float> metres(301, 40.0f);
  for (size_t i = 100; i < metres.size(); ++i) metres[i] = 10.0f;
  SpeedPlanner planner;
  SpeedLimits limits(metres, 2.0f, 8.0f, planner.GetSettings().SoftDeceleration);
  SpeedPlanner::Situation situation;
  situation.RoadLength = ROAD;
  situation.Vehicle = {SpeedPlannerLoop::Car()};
  situation.Limits = &limits;
  situation.Distance = 50.0;
  situation.Speed = 20.0f;
  auto decision = planner.Decide(situation);
  EXPECT_NEAR(decision.TargetSpeed, std::sqrt(100.0f + 2.0f * 4.0f * 48.0f), 0.5f);
}

struct LoopCase {
  const char* name;
  std::vector<Obstacle> obstacles;
  float seconds;
  double passBeyond;  // the car ends past this metre; negative: it ends short of -passBeyond
};

class SpeedPlannerLoopTest : public ::testing::TestWithParam<LoopCase> {};

TEST_P(SpeedPlannerLoopTest, NeverTouchesAndGetsThrough) {
  const LoopCase& c = GetParam();
  Outcome outcome = SpeedPlannerLoop().Drive(c.obstacles, c.seconds);
  EXPECT_FALSE(outcome.Touched) << c.name << " at " << outcome.Distance;
  if (c.passBeyond >= 0.0)
    EXPECT_GT(outcome.Distance, c.passBeyond) << c.name;
  else
    EXPECT_LT(outcome.Distance, -c.passBeyond) << c.name;
}

const LoopCase LOOP_CASES[] = {
    // A block across the lane for good: the car stops short of it and stays.
    {"block", {{[](double) { return Box(120.0f, 1.0f, -HALF_ROAD, HALF_ROAD); }}}, 25.0f, -(120.0 - 2.0)},
    // A gate across the lane for 2 s of every 4 s: the car times its way through.
    {"gate",
     {{[](double t) {
         bool shut = std::fmod(t, 4.0) < 2.0;
         return shut ? Box(100.0f, 0.5f, -HALF_ROAD, HALF_ROAD) : Box(100.0f, 0.5f, 6.0f, 9.0f);
       },
       true}},
     25.0f,
     120.0},
    // A truck in the lane 40 m ahead at 5 m/s that turns off at metre 150: followed, then passed.
    {"truck ahead",
     {{[](double t) {
       float along = static_cast<float>(std::min(150.0, 40.0 + 5.0 * t));
       float across = t * 5.0 + 40.0 < 150.0 ? 0.0f : static_cast<float>(3.0 * (t - 22.0));
       return Box(along, 3.4f, across - 1.0f, across + 1.0f);
     }}},
     40.0f,
     200.0},
    // A truck crossing the lane at metre 80, from the left to the right at 4 m/s.
    {"crossing truck",
     {{[](double t) {
       float across = static_cast<float>(-30.0 + 4.0 * t);
       return Box(79.0f, 2.0f, across - 1.7f, across + 1.7f);
     }}},
     30.0f,
     150.0},
};

INSTANTIATE_TEST_SUITE_P(Obstacles, SpeedPlannerLoopTest, ::testing::ValuesIn(LOOP_CASES));

TEST(SpeedPlannerTest, AnObstacleBesideTheLaneCostsNothing) {
  SpeedPlannerLoop loop;
  Outcome free = loop.Drive({}, 40.0f);
  Outcome beside = loop.Drive({{[](double) { return Box(100.0f, 2.0f, 4.0f, 6.0f); }}}, 40.0f);
  ASSERT_TRUE(free.ReachedEnd);
  ASSERT_TRUE(beside.ReachedEnd);
  EXPECT_FALSE(beside.Touched);
  EXPECT_NEAR(beside.Seconds, free.Seconds, SpeedPlannerLoop::DT);
}

}  // namespace
}  // namespace game
