// Obstacles watched and forecast along the level's road.
#include "game/bot/ObstacleWatch.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Hierarchy.h"
#include "engine/physics/BoxCollider.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/TrackSpline.h"
#include "game/objects/AnimatedObstacleUnit.h"
#include "game/objects/ObstacleAnimation.h"
#include "game/objects/SplineObstacleUnit.h"

namespace game {

namespace {
constexpr double KEPT_BEYOND_PERIOD = 1.0;  // seconds of history kept beyond one period
constexpr float NEAR = 15.0f;               // metres beyond the range an obstacle still counts
constexpr double WALK_REACH = 20.0;         // metres along the road searched for a path's next place
}  // namespace

// The list is built here and nowhere else, so an obstacle that appears later is not watched until
// the next Reset. Without a road it stays empty.
void ObstacleWatch::Reset(engine::Ref<engine::TrackSpline> newRoad) {
  road = std::move(newRoad);
  watched.clear();
  if (!road) return;
  for (auto& unit : engine::FindObjectsOfType<ObstacleUnit>()) Watch(unit);
}

// Gathers once what the forecasts need again and again: the solid boxes, the place on the road
// and, for an obstacle that follows a spline, the road place for each metre of that spline. One
// without solid boxes can hit nothing and is left out.
void ObstacleWatch::Watch(engine::Ref<ObstacleUnit> unit) {
  Watched obstacle;
  obstacle.Unit = unit;
  engine::GameObject& object = unit->GetGameObject();
  for (auto& box : object.GetComponentsInChildren<engine::BoxCollider>())
    if (!box->IsTrigger()) obstacle.Boxes.push_back(box);
  if (obstacle.Boxes.empty()) return;
  // Fixed from here on: an obstacle without a spline is measured against this place even while its
  // animation moves it.
  obstacle.Place = RoadPlace::Nearest(*road, unit->GetTransform().Position());
  if (auto animated = object.GetComponent<AnimatedObstacleUnit>()) obstacle.Animation = animated->Animation;
  if (auto moving = object.GetComponent<SplineObstacleUnit>()) obstacle.Follower = moving->Follower;
  if (obstacle.Follower && obstacle.Follower->Spline()) {
    // Corners in the unit's own space can be set into any future pose without moving the object
    // itself.
    for (glm::vec3 corner : Corners(obstacle.Boxes))
      obstacle.LocalCorners.push_back(unit->GetTransform().InverseTransformPoint(corner));
    const engine::TrackSpline& own = *obstacle.Follower->Spline();
    // Rounded up and at least 1, since it divides below. A path of 12.3 m gets 13 intervals and so
    // 14 places, both ends included.
    const int metres = std::max(1, static_cast<int>(std::ceil(own.Length())));
    // Each metre's place is looked for near the one before it, so the survey grows with the
    // path's length rather than with its square.
    RoadPlace place = RoadPlace::Nearest(*road, own.EvaluatePosition(0.0));
    for (int i = 0; i <= metres; ++i) {
      if (i > 0) place = RoadPlace::NearestAround(*road, own.EvaluatePosition(static_cast<double>(i) / metres), place.Along, WALK_REACH);
      obstacle.PlacesOnItsRoad.push_back(place);
    }
  }
  watched.push_back(std::move(obstacle));
}

void ObstacleWatch::Observe(double now) {
  // An obstacle that has been destroyed or switched off is dropped for good, until Reset builds
  // the list again.
  std::erase_if(watched, [](const Watched& obstacle) { return !Alive(obstacle); });
  lastLook = now;
  for (Watched& obstacle : watched) {
    if (!obstacle.Animation) continue;
    auto& history = obstacle.History;
    // Keeps the times strictly rising, which the binary search in Seeing relies on; a second look
    // at the same game time adds nothing.
    if (!history.empty() && now <= history.back().Time) continue;
    history.push_back({now, Now(obstacle)});
    // With a period of 2 seconds, 3 are kept, so a moment folded back by whole periods still falls
    // inside the history once it has filled up.
    double keep = static_cast<double>(obstacle.Animation->Period) + KEPT_BEYOND_PERIOD;
    while (history.size() > 2 && history.front().Time < now - keep) history.pop_front();
  }
}

// Sorts each living obstacle into one of three kinds: a cycling one is read from its history, a
// driving one follows its spline, and any other gets a single entry, which holds for all later
// steps. Those that stay clear of the stretch are left out.
std::vector<ObstacleForecast> ObstacleWatch::Forecast(double from, double to, float step, int count) const {
  std::vector<ObstacleForecast> forecasts;
  auto near = [&](const Footprint& f) {
    return f.AlongMax > static_cast<float>(from) - NEAR && f.AlongMin < static_cast<float>(to) + NEAR;
  };
  // Worked out for all obstacles before the range is looked at, since one outside it may still
  // stop one inside.
  std::vector<std::vector<Footprint>> drives = Drives(step, count);
  for (size_t i = 0; i < watched.size(); ++i) {
    const Watched& obstacle = watched[i];
    if (!Alive(obstacle)) continue;
    ObstacleForecast forecast;
    auto& path = forecast.Path;
    if (Cycling(obstacle)) {
      Footprint envelope = Envelope(obstacle);
      // The envelope is tested rather than the present place, so an obstacle that only swings into
      // the range later is kept.
      if (!near(envelope)) continue;
      forecast.Repeats = true;
      // Counted from the last look, the newest time in the history, so entry 0 is what was seen
      // then.
      for (int k = 0; k < count; ++k) path.push_back(Seeing(obstacle, lastLook + static_cast<double>(k * step), envelope));
    } else if (Driving(obstacle)) {
      if (std::none_of(drives[i].begin(), drives[i].end(), near)) continue;
      path = std::move(drives[i]);
    } else {
      path.push_back(Now(obstacle));
      if (!near(path.back())) continue;
    }
    forecasts.push_back(std::move(forecast));
  }
  return forecasts;
}

// The period and the history are checked because Seeing divides by the one and, like Envelope,
// reads the ends of the other.
bool ObstacleWatch::Cycling(const Watched& obstacle) {
  return obstacle.Animation && obstacle.Animation->IsActiveAndEnabled() && obstacle.Animation->IsPlaying() &&
         obstacle.Animation->Period > 0.0f && !obstacle.History.empty();
}

// Must hold before Drives follows an obstacle: DrivenPose uses follower and spline unchecked. One
// with speed 0 counts as standing.
bool ObstacleWatch::Driving(const Watched& obstacle) {
  return obstacle.Follower && obstacle.Follower->IsActiveAndEnabled() && obstacle.Follower->Spline() &&
         obstacle.Follower->Speed() != 0.0f && !obstacle.PlacesOnItsRoad.empty();
}

// Where each moving obstacle will be at every step, held from the step it stops for good on,
// as it does when its look-ahead meets another obstacle; empty for the rest. Followed a step at
// a time, since one that stops may stop the next one.
std::vector<std::vector<Footprint>> ObstacleWatch::Drives(float step, int count) const {
  const size_t n = watched.size();
  std::vector<std::vector<Footprint>> drives(n);
  std::vector<bool> alive(n), driving(n), stopped(n, false);
  for (size_t j = 0; j < n; ++j) {
    alive[j] = Alive(watched[j]);
    driving[j] = alive[j] && Driving(watched[j]);
  }
  // With nothing driving, the lists stay empty and the ray tests are spared.
  if (std::find(driving.begin(), driving.end(), true) == driving.end()) return drives;
  std::vector<std::pair<glm::vec3, glm::vec3>> standing(n);  // world boxes of the others
  std::vector<Pose> poses(n);
  std::vector<glm::vec3> corners;
  for (size_t j = 0; j < n; ++j) {
    // Obstacles that do not drive are taken to stand where they are now for the whole forecast, so
    // their boxes are worked out just once.
    if (alive[j] && !driving[j]) standing[j] = Bounds(Corners(watched[j].Boxes));
    if (!driving[j]) continue;
    drives[j].reserve(static_cast<size_t>(std::max(count, 1)));
    poses[j] = DrivenPose(watched[j], 0.0);
    CornersAt(watched[j], poses[j], corners);
    drives[j].push_back(CoveringAt(watched[j], poses[j], corners));
  }
  // The driving ones' entries are filled in at each step before a ray is tested against them; a
  // stopped one keeps its last box and goes on blocking others.
  std::vector<std::pair<glm::vec3, glm::vec3>> boxes = standing;
  for (int k = 1; k < count; ++k) {
    double seconds = static_cast<double>(k * step);
    for (size_t j = 0; j < n; ++j) {
      if (!driving[j]) continue;
      if (stopped[j]) {
        drives[j].push_back(drives[j].back());
        continue;
      }
      poses[j] = DrivenPose(watched[j], seconds);
      CornersAt(watched[j], poses[j], corners);
      boxes[j] = Bounds(corners);
      drives[j].push_back(CoveringAt(watched[j], poses[j], corners));
    }
    std::vector<bool> stopsNow = stopped;
    for (size_t i = 0; i < n; ++i) {
      if (!driving[i] || stopped[i]) continue;
      // All poses and boxes of this step are set by now, so the outcome does not depend on the
      // order of the list. An obstacle's own box is passed over, as its ray may start inside it.
      auto [origin, forward] = LookAheadAt(poses[i]);
      for (size_t j = 0; j < n; ++j)
        if (j != i && alive[j] && RayMeets(origin, forward, SplineObstacleUnit::LOOK_AHEAD_DISTANCE, boxes[j]))
          stopsNow[i] = true;
    }
    // Takes effect from the next step on: one that meets something at step 3 repeats its footprint
    // of step 3 from step 4 onwards.
    stopped = std::move(stopsNow);
  }
  return drives;
}

// An obstacle on a spline is placed from its follower, just as Drives does for step 0, so both
// agree; the rest are read from their boxes as they stand in the world.
Footprint ObstacleWatch::Now(const Watched& obstacle) const {
  if (obstacle.Follower && obstacle.Follower->Spline() && !obstacle.PlacesOnItsRoad.empty()) {
    Pose pose = DrivenPose(obstacle, 0.0);
    std::vector<glm::vec3> corners;
    CornersAt(obstacle, pose, corners);
    return CoveringAt(obstacle, pose, corners);
  }
  return obstacle.Place.Covering(Corners(obstacle.Boxes));
}

// From the history: the time itself when it was seen, else the same moment a whole number
// of periods earlier; before the history begins, everything it was seen to cover.
Footprint ObstacleWatch::Seeing(const Watched& obstacle, double time, const Footprint& envelope) const {
  const auto& history = obstacle.History;
  const double period = obstacle.Animation->Period;
  double newest = history.back().Time;
  // Goes back just enough whole periods to reach known time: with a period of 2 and the newest
  // look at 10, 13 becomes 13 - 2 * 2 = 9.
  if (time > newest) time -= period * std::ceil((time - newest) / period);
  if (time < history.front().Time) return envelope;
  auto after =
      std::lower_bound(history.begin(), history.end(), time, [](const Seen& seen, double t) { return seen.Time < t; });
  if (after == history.begin()) return after->Covered;
  auto before = std::prev(after);
  double span = after->Time - before->Time;
  // Looks come once a frame, not at the forecast's steps: 9.025 between looks at 9.0 and 9.1 gives
  // a share of 0.25.
  float share = span > 0.0 ? static_cast<float>((time - before->Time) / span) : 1.0f;
  return before->Covered.Blended(after->Covered, share);
}

void ObstacleWatch::CornersAt(const Watched& obstacle, const Pose& pose, std::vector<glm::vec3>& corners) {
  corners.clear();
  for (glm::vec3 local : obstacle.LocalCorners) corners.push_back(pose.Origin + pose.Rotation * local);
}

Footprint ObstacleWatch::CoveringAt(const Watched& obstacle, const Pose& pose, const std::vector<glm::vec3>& corners) {
  const int last = static_cast<int>(obstacle.PlacesOnItsRoad.size()) - 1;
  // Picks the surveyed place nearest to the pose: with 14 places, halfway is 0.5 * 13 = 6.5,
  // rounded to 7.
  int index = std::clamp(static_cast<int>(std::round(pose.Percent * last)), 0, last);
  return obstacle.PlacesOnItsRoad[static_cast<size_t>(index)].Covering(corners);
}

// Assumes the follower keeps its present speed and its offset to the right and up. Other obstacles
// are not considered here; Drives sees to the stopping.
ObstacleWatch::Pose ObstacleWatch::DrivenPose(const Watched& obstacle, double seconds) {
  const engine::SplineFollower& follower = *obstacle.Follower;
  const engine::TrackSpline& own = *follower.Spline();
  engine::SplineSample sample = own.Evaluate(own.Travel(follower.Percent(), static_cast<double>(follower.Speed()) * seconds));
  glm::vec3 origin = sample.Position + sample.Right * follower.Offset().x + sample.Up * follower.Offset().y;
  return {sample.Percent, origin, sample.Rotation()};
}

// Where the look-ahead ray of a moving obstacle in `pose` starts and where it points.
std::pair<glm::vec3, glm::vec3> ObstacleWatch::LookAheadAt(const Pose& pose) {
  glm::vec3 forward = pose.Rotation * glm::vec3(0.0f, 0.0f, 1.0f);
  return {pose.Origin + glm::vec3(0.0f, SplineObstacleUnit::LOOK_AHEAD_HEIGHT, 0.0f), forward};
}

std::pair<glm::vec3, glm::vec3> ObstacleWatch::Bounds(const std::vector<glm::vec3>& corners) {
  // Low above high marks it as empty, and RayMeets turns such a box away.
  if (corners.empty()) return {glm::vec3(0.0f), glm::vec3(-1.0f)};  // an empty box
  glm::vec3 low = corners.front(), high = corners.front();
  for (glm::vec3 corner : corners) {
    low = glm::min(low, corner);
    high = glm::max(high, corner);
  }
  return {low, high};
}

// Narrows the part of the ray inside the box axis by axis. Along z with length 5, a box from 3 to
// 4 leaves 3 to 4 and is met, while one from 6 to 7 would be entered after the ray ends. A start
// inside the box counts as met.
bool ObstacleWatch::RayMeets(glm::vec3 origin, glm::vec3 direction, float length,
                             const std::pair<glm::vec3, glm::vec3>& box) {
  float enter = 0.0f, leave = length;
  for (int axis = 0; axis < 3; ++axis) {
    float low = box.first[axis], high = box.second[axis];
    if (low > high) return false;
    // A ray that runs along this axis's faces cannot be divided by its direction; it only has to
    // start between them.
    if (std::abs(direction[axis]) < 1e-6f) {
      if (origin[axis] < low || origin[axis] > high) return false;
      continue;
    }
    // Which face comes first depends on the ray's sign, hence the min and max below.
    float a = (low - origin[axis]) / direction[axis], b = (high - origin[axis]) / direction[axis];
    enter = std::max(enter, std::min(a, b));
    leave = std::min(leave, std::max(a, b));
    if (enter > leave) return false;
  }
  return true;
}

Footprint ObstacleWatch::Envelope(const Watched& obstacle) const {
  // Needs at least one look in the history; Cycling has checked that.
  Footprint all = obstacle.History.front().Covered;
  for (const Seen& seen : obstacle.History) all = all.United(seen.Covered);
  return all;
}

std::vector<glm::vec3> ObstacleWatch::Corners(const std::vector<engine::Ref<engine::BoxCollider>>& boxes) {
  std::vector<glm::vec3> corners;
  for (const auto& box : boxes) {
    // A box may have been destroyed since Watch gathered it; the others still count.
    if (!box) continue;
    glm::vec3 half = box->Size() * 0.5f, centre = box->Center();
    const engine::Transform& transform = box->GetTransform();
    for (int i = 0; i < 8; ++i) {
      // The three bits of i choose the side on x, y and z: 5 is right, bottom, front.
      glm::vec3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
      corners.push_back(transform.TransformPoint(centre + half * sign));
    }
  }
  return corners;
}

bool ObstacleWatch::Alive(const Watched& obstacle) {
  return obstacle.Unit && obstacle.Unit->GetGameObject().ActiveInHierarchy();
}

}  // namespace game
