// The autopilot's eye on the obstacles of the pattern in play. A plain obstacle stays where
// it stands; an animated one repeats itself every period, so once it has been watched for a
// period its future is its past; a moving one drives on along its own road at its speed.
// Each is read as what it takes up of the level's road, and forecast at even steps ahead.
//
// A moving obstacle stops for good when its look-ahead meets another obstacle; the forecast
// plays that out, a step at a time.
//
// Design note: the animated obstacles are forecast from what was seen of them rather than
// from their motion's formula, whose start time the obstacle keeps to itself; watching
// works for any periodic motion and needs nothing but the period.
#pragma once

#include <deque>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Ref.h"
#include "game/bot/Footprint.h"
#include "game/bot/ObstacleForecast.h"
#include "game/bot/RoadPlace.h"

namespace engine {
class BoxCollider;
class SplineFollower;
class TrackSpline;
}  // namespace engine

namespace game {

class ObstacleAnimation;
class ObstacleUnit;

class ObstacleWatch {
 public:
  // Starts watching the active obstacles along `road`, forgetting earlier ones.
  void Reset(engine::Ref<engine::TrackSpline> road);
  // Looks at every obstacle at game time `now`, in seconds.
  void Observe(double now);
  // Where the obstacles that may come near metres [from, to] of the road will be, entry k
  // at k × `step` seconds after the last look.
  std::vector<ObstacleForecast> Forecast(double from, double to, float step, int count) const;

 private:
  struct Seen {
    double Time;
    Footprint Covered;
  };
  struct Watched {
    engine::Ref<ObstacleUnit> Unit;
    std::vector<engine::Ref<engine::BoxCollider>> Boxes;
    RoadPlace Place;  // where a plain or an animated one stands
    // Animated: its motion and what was seen of it, oldest first.
    engine::Ref<ObstacleAnimation> Animation;
    std::deque<Seen> History;
    // Moving: what drives it, its box corners in its own frame, and the road place at each
    // metre of its own road.
    engine::Ref<engine::SplineFollower> Follower;
    std::vector<glm::vec3> LocalCorners;
    std::vector<RoadPlace> PlacesOnItsRoad;
  };

  // A moving obstacle's place on its own road, with its rotation worked out once: the pose
  // serves its boxes, its look-ahead and its footprint.
  struct Pose {
    double Percent;
    glm::vec3 Origin;
    glm::quat Rotation;
  };

  void Watch(engine::Ref<ObstacleUnit> unit);
  std::vector<std::vector<Footprint>> Drives(float step, int count) const;
  Footprint Now(const Watched& obstacle) const;
  Footprint Seeing(const Watched& obstacle, double time, const Footprint& envelope) const;
  Footprint Envelope(const Watched& obstacle) const;
  static bool Cycling(const Watched& obstacle);
  static bool Driving(const Watched& obstacle);
  static Pose DrivenPose(const Watched& obstacle, double seconds);
  static void CornersAt(const Watched& obstacle, const Pose& pose, std::vector<glm::vec3>& corners);
  static Footprint CoveringAt(const Watched& obstacle, const Pose& pose, const std::vector<glm::vec3>& corners);
  static std::pair<glm::vec3, glm::vec3> LookAheadAt(const Pose& pose);
  static std::pair<glm::vec3, glm::vec3> Bounds(const std::vector<glm::vec3>& corners);
  static bool RayMeets(glm::vec3 origin, glm::vec3 direction, float length, const std::pair<glm::vec3, glm::vec3>& box);
  static std::vector<glm::vec3> Corners(const std::vector<engine::Ref<engine::BoxCollider>>& boxes);
  static bool Alive(const Watched& obstacle);

  engine::Ref<engine::TrackSpline> road;
  std::vector<Watched> watched;
  double lastLook = 0.0;
};

}  // namespace game
