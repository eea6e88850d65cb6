// Reading world points in the road's frame.
#include "game/bot/RoadPlace.h"

#include <algorithm>
#include <limits>

#include "engine/spline/TrackSpline.h"

namespace game {

namespace {

// How close to the end of the searched stretch a result counts as lying on it.
constexpr double EDGE_METRES = 1e-3;

// The frame is kept level: the slope is dropped from Forward, so heights stay purely vertical.
// Forward +z gives Right +x.
RoadPlace PlaceOf(const engine::TrackSpline& road, const engine::SplineSample& sample) {
  glm::vec3 forward = glm::vec3(sample.Forward.x, 0.0f, sample.Forward.z);
  // A vertical direction has no level part, and normalising a zero vector would give NaN.
  forward = glm::length(forward) > 0.0f ? glm::normalize(forward) : glm::vec3(0.0f, 0.0f, 1.0f);
  return {sample.Percent * road.Length(), sample.Position, forward, glm::vec3(forward.z, 0.0f, -forward.x)};
}

}  // namespace

RoadPlace RoadPlace::Nearest(const engine::TrackSpline& road, glm::vec3 world) {
  return PlaceOf(road, road.Project(world, 0.0, 1.0));
}

RoadPlace RoadPlace::NearestAround(const engine::TrackSpline& road, glm::vec3 world, double along, double reach) {
  const double length = road.Length();
  if (length <= 0.0) return Nearest(road, world);
  double from = std::max(0.0, along - reach), to = std::min(length, along + reach);
  engine::SplineSample sample = road.Project(world, from / length, to / length);
  double at = sample.Percent * length;
  // A result on a cut edge means the nearest point may lie beyond it. On a 100 m road, 50 ± 5
  // searches 45 to 55, and a result at 55 triggers the full search. The road's own ends are no
  // cut, so 98 ± 5 may settle at 100.
  bool atEdge = (from > 0.0 && at <= from + EDGE_METRES) || (to < length && at >= to - EDGE_METRES);
  return atEdge ? Nearest(road, world) : PlaceOf(road, sample);
}

Footprint RoadPlace::Covering(const std::vector<glm::vec3>& corners) const {
  constexpr float HUGE_VALUE = std::numeric_limits<float>::max();
  // Starts inside out so that the first corner sets every bound; with no corners it stays that
  // way.
  Footprint covered{HUGE_VALUE, -HUGE_VALUE, HUGE_VALUE, -HUGE_VALUE, HUGE_VALUE, -HUGE_VALUE};
  const auto along = static_cast<float>(Along);
  for (glm::vec3 corner : corners) {
    glm::vec3 d = corner - Point;
    // Measured along the straight tangent at this place, so on a bend it drifts from true road
    // metres as corners lie further off.
    float a = along + glm::dot(d, Forward), across = glm::dot(d, Right);
    covered.AlongMin = std::min(covered.AlongMin, a);
    covered.AlongMax = std::max(covered.AlongMax, a);
    covered.AcrossMin = std::min(covered.AcrossMin, across);
    covered.AcrossMax = std::max(covered.AcrossMax, across);
    covered.UpMin = std::min(covered.UpMin, d.y);
    covered.UpMax = std::max(covered.UpMax, d.y);
  }
  return covered;
}

}  // namespace game
