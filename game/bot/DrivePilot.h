// The autopilot at the wheel: measures the road once an attempt has its car on it, keeps an
// eye on the obstacles from the moment the pattern shows, feels how the car pulls and how
// the trailer swings, and each frame decides to press or to release. When the road's limits
// would bring it in after the level timer, it takes the bends and bumps faster.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/bot/DriveModel.h"
#include "game/bot/ObstacleWatch.h"
#include "game/bot/RoadSurvey.h"
#include "game/bot/SpeedLimits.h"
#include "game/bot/SpeedPlanner.h"
#include "game/bot/ThrottleControl.h"

namespace engine {
class GameObject;
class TrackSpline;
class Transform;
}  // namespace engine

namespace game {

class CarControllerPhysics;
class GameplayManager;

class DrivePilot {
 public:
  // The most the road's limits are raised by when time runs short.
  static constexpr float MOST_HURRY = 1.3f;
  // Share of the time left that driving to the end at the road's limits may take before
  // the autopilot hurries.
  static constexpr float CALM_SHARE = 0.9f;

  // The road's own limits; the defaults suit every car and trailer of the catalogue.
  RoadSurvey::Settings Road;

  DrivePilot() : throttle(planner.GetSettings().SoftDeceleration) {}

  // Every frame while a level run exists: follows the pattern's obstacles.
  void Watch(GameplayManager& run);
  // While the attempt runs: whether to press this frame.
  bool Press(GameplayManager& run);
  // The factor the road's limits are raised by when `secondsNeeded` at those limits would
  // leave too little of `secondsLeft`: 1 when there is time enough, at most MOST_HURRY.
  static float Hurry(float secondsNeeded, float secondsLeft);

 private:
  struct CarState {
    double Distance = 0.0;
    float Speed = 0.0f;
    float Lateral = 0.0f;
    float TrailerOff = 0.0f;  // metres the trailer is off the car's track, sideways
  };

  bool Prepared(GameplayManager& run);
  void Measure();
  void Limit(float hurry);
  CarState Read(const CarControllerPhysics& player) const;
  SpeedPlanner::Situation Situation(const CarState& state) const;
  void Feel(const CarState& state, bool pressed);
  void WatchSway(const CarState& state);
  static long FixedStepsSoFar();
  static std::vector<SpeedPlanner::Part> PartsOf(const CarControllerPhysics& player);
  static SpeedPlanner::Part PartOf(const engine::GameObject& object, const engine::Transform& frame);

  engine::Ref<engine::TrackSpline> road;
  engine::Ref<CarControllerPhysics> car;
  ObstacleWatch watch;
  std::vector<float> roadLimits;  // metres per second at each metre, as the road allows
  SpeedLimits limits;             // the road's, raised by `hurried`, around the car's length
  float hurried = 1.0f;
  std::vector<SpeedPlanner::Part> parts;
  SpeedPlanner planner;
  SpeedPlanner::Decision decision;
  double decidedAt = 0.0;  // game time of the last decision
  ThrottleControl throttle;
  DriveModel model;
  long lastSteps = 0;
  float sway = 0.0f;  // metres the trailer has lately swung off the car's track
  // The stretch of held throttle being measured.
  bool pulling = false;
  double pullSince = 0.0;
  float pullFrom = 0.0f;
};

}  // namespace game
