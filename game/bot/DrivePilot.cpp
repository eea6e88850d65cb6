// Reading the car, the road and the obstacles into a plan, and the plan into the finger.
#include "game/bot/DrivePilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/spline/TrackSpline.h"
#include "game/level/GameplayManager.h"
#include "game/objects/Tags.h"
#include "game/vehicle/CarControllerPhysics.h"
#include "game/vehicle/Trailer.h"

namespace game {

namespace {
constexpr double FEEL_SECONDS = 0.15;  // of held throttle per measurement of the pull
constexpr float BEHIND = 30.0f;        // metres behind the car an obstacle still matters
constexpr float SWAY_SETTLING = 0.1f;  // metres per second a seen swing of the trailer fades
constexpr float HURRY_STEP = 0.05f;    // change of the hurry factor worth new limits
}  // namespace

// With 60 seconds left, 54 count as calm: needing 50 gives 1, needing 60 gives about 1.11, and
// needing 80 is held at 1.3.
float DrivePilot::Hurry(float secondsNeeded, float secondsLeft) {
  float calm = CALM_SHARE * std::max(0.0f, secondsLeft);
  if (secondsNeeded <= calm) return 1.0f;
  if (calm <= 0.0f) return MOST_HURRY;
  return std::min(MOST_HURRY, secondsNeeded / calm);
}

void DrivePilot::Watch(GameplayManager& run) {
  if (run.Spline != road) {
    road = run.Spline;
    // Forgetting the car makes Prepared measure again on the new road, even if the car is the
    // same.
    car = {};
    watch.Reset(road);
  }
  if (road) watch.Observe(engine::Time::GameTime());
}

// The order matters: Prepared fills the limits and parts the rest reads, the sway is brought up to
// date before Situation widens the trailer by it, and Feel learns from the press just decided.
bool DrivePilot::Press(GameplayManager& run) {
  if (!Prepared(run)) return false;
  CarState state = Read(*car);
  WatchSway(state);
  float hurry = Hurry(limits.SecondsToEnd(state.Distance), run.LevelTimer);
  // The limits are rebuilt only for a change worth it, but reaching or leaving a factor of exactly
  // 1 counts however small the change is.
  if (std::abs(hurry - hurried) >= HURRY_STEP || (hurry == 1.0f) != (hurried == 1.0f)) Limit(hurry);
  double now = engine::Time::GameTime();
  SpeedPlanner::Situation situation = Situation(state);
  // The wait is counted down by the game time since the last decision, so the planner sees it as
  // from now: 0.5 seconds decided 0.1 ago is 0.4.
  situation.Previous = {decision.Wait - static_cast<float>(now - decidedAt), decision.Cap};
  decision = planner.Decide(situation);
  decidedAt = now;
  long fixedSteps = FixedStepsSoFar();
  bool pressed = throttle.Press(state.Speed, decision.TargetSpeed, decision.Urgent, fixedSteps != lastSteps,
                                engine::Time::DeltaTime());
  lastSteps = fixedSteps;
  Feel(state, pressed);
  return pressed;
}

SpeedPlanner::Situation DrivePilot::Situation(const CarState& state) const {
  const SpeedPlanner::Settings& plan = planner.GetSettings();
  SpeedPlanner::Situation situation;
  situation.Distance = state.Distance;
  situation.Speed = state.Speed;
  situation.Lateral = state.Lateral;
  situation.RoadLength = road->Length();
  situation.Vehicle = parts;
  // The trailer takes up the road it swings over.
  if (situation.Vehicle.size() > 1) situation.Vehicle.back().HalfWidth += sway;
  situation.Limits = &limits;
  situation.Model = &model;
  situation.Forecasts = watch.Forecast(state.Distance - BEHIND, state.Distance + plan.TopSpeed * plan.Reach, plan.Step,
                                       planner.Entries());
  return situation;
}

bool DrivePilot::Prepared(GameplayManager& run) {
  Watch(run);
  if (!road || !run.PlayerCar || !run.PlayerCar->GetGameObject().ActiveInHierarchy()) return false;
  if (run.PlayerCar != car) {
    car = run.PlayerCar;
    Measure();
  }
  return true;
}

void DrivePilot::Measure() {
  parts = PartsOf(*car);
  uint32_t surface = engine::Layers::DEFAULT_RAYCAST;
  // Obstacles are taken out of the mask so that one standing on the road is not surveyed as its
  // surface. A negative layer means there is none by that name, and must not reach the shift.
  if (int obstacles = engine::Layers::NameToLayer(Tags::OBSTACLE_LAYER); obstacles >= 0) surface &= ~(1u << obstacles);
  roadLimits = RoadSurvey::Limits(RoadSurvey::Measure(*road, surface), Road);
  // Needs the parts and road limits set above. What was learned of the pull, the last decision and
  // the sway belonged to the earlier car or road and start afresh.
  Limit(1.0f);
  model = DriveModel{};
  decision = {};
  sway = 0.0f;
  pulling = false;
}

void DrivePilot::Limit(float hurry) {
  float front = 0.0f, rear = 0.0f;
  for (const auto& part : parts) {
    front = std::max(front, part.Front);
    rear = std::max(rear, part.Rear);
  }
  // Starts from the unraised limits each time, so that factors replace one another instead of
  // multiplying up.
  std::vector<float> raised(roadLimits);
  for (float& limit : raised) limit *= hurry;
  limits = SpeedLimits(raised, front, rear, planner.GetSettings().SoftDeceleration);
  hurried = hurry;
}

// The engine runs a physics step for every whole step of game time gone by.
long DrivePilot::FixedStepsSoFar() {
  // The small addition keeps a quotient such as 2.9999999 from being counted as 2 when the third
  // step is already due.
  return static_cast<long>(std::floor(engine::Time::GameTime() / static_cast<double>(engine::Time::FIXED_STEP) + 1e-6));
}

DrivePilot::CarState DrivePilot::Read(const CarControllerPhysics& player) const {
  CarState state;
  glm::vec3 position = player.GetTransform().Position();
  engine::SplineSample nearest = road->Project(position, 0.0, 1.0);
  state.Distance = nearest.Percent * road->Length();
  state.Lateral = glm::dot(position - nearest.Position, nearest.Right);
  // Speed along the road, not the length of the velocity: sideways sliding adds nothing and
  // rolling back is negative.
  if (player.Body) state.Speed = glm::dot(player.Body->Velocity(), nearest.Forward);
  if (player.Trailer) {
    glm::vec3 trailer = player.Trailer->GetTransform().Position();
    engine::SplineSample under = road->Project(trailer, 0.0, 1.0);
    // Measured against the car, not the centre line: a car 0.5 m to the right with its trailer 0.8
    // m to the left gives 1.3.
    state.TrailerOff = std::abs(glm::dot(trailer - under.Position, under.Right) - state.Lateral);
  }
  return state;
}

// The trailer's swing to either side of the car's track, as lately seen: it jumps up to a
// new swing at once and settles slowly.
void DrivePilot::WatchSway(const CarState& state) {
  // A swing of 0.4 m takes four seconds to fade once the trailer runs straight again.
  sway = std::max(state.TrailerOff, sway - SWAY_SETTLING * engine::Time::DeltaTime());
}

void DrivePilot::Feel(const CarState& state, bool pressed) {
  double now = engine::Time::GameTime();
  if (!pressed) {
    // Letting go drops the unfinished stretch, so that coasting is never averaged into the pull.
    pulling = false;
    return;
  }
  if (!pulling) {
    pulling = true;
    pullSince = now;
    pullFrom = state.Speed;
    return;
  }
  double held = now - pullSince;
  if (held < FEEL_SECONDS) return;
  // The mean acceleration is booked at the middle speed: from 5 to 6 m/s in 0.2 seconds is 5 m/s²
  // at 5.5 m/s. The next stretch starts where this one ends.
  model.Feel(0.5f * (pullFrom + state.Speed), static_cast<float>((state.Speed - pullFrom) / held));
  pullSince = now;
  pullFrom = state.Speed;
}

// The car's boxes and the trailer's with its cargo, in the car's frame.
std::vector<SpeedPlanner::Part> DrivePilot::PartsOf(const CarControllerPhysics& player) {
  std::vector<SpeedPlanner::Part> found{PartOf(player.GetGameObject(), player.GetTransform())};
  if (player.Trailer) found.push_back(PartOf(player.Trailer->GetGameObject(), player.GetTransform()));
  return found;
}

// Turns all eight corners of each solid box into `frame` and keeps the extremes, so rotated boxes
// are covered too. The result is symmetric sideways, by the corner farthest from the frame's
// middle.
SpeedPlanner::Part DrivePilot::PartOf(const engine::GameObject& object, const engine::Transform& frame) {
  constexpr float HUGE_VALUE = std::numeric_limits<float>::max();
  float front = -HUGE_VALUE, rear = HUGE_VALUE, side = 0.0f, bottom = HUGE_VALUE, top = -HUGE_VALUE;
  for (auto& box : object.GetComponentsInChildren<engine::BoxCollider>()) {
    if (box->IsTrigger()) continue;
    glm::vec3 half = box->Size() * 0.5f;
    for (int i = 0; i < 8; ++i) {
      glm::vec3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
      glm::vec3 local = frame.InverseTransformPoint(box->GetTransform().TransformPoint(box->Center() + half * sign));
      front = std::max(front, local.z);
      rear = std::min(rear, local.z);
      side = std::max(side, std::abs(local.x));
      bottom = std::min(bottom, local.y);
      top = std::max(top, local.y);
    }
  }
  // Without a solid box the extremes were never touched, and an empty part is returned instead of
  // huge numbers.
  if (front < rear) return {};
  // Rear is counted backwards from the frame's origin: a trailer reaching from z = -2.5 to -6 has
  // front -2.5 and rear 6.
  return {front, -rear, side, std::max(0.0f, bottom), top};
}

}  // namespace game
