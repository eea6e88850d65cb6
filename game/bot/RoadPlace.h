// A point of the road with its directions, for reading world points in the road's frame:
// metres along the road, to the right of the centre line and above the road there.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "game/bot/Footprint.h"

namespace engine {
class TrackSpline;
}  // namespace engine

namespace game {

struct RoadPlace {
  double Along = 0.0;  // metres from the road's start
  glm::vec3 Point{0.0f};
  glm::vec3 Forward{0.0f, 0.0f, 1.0f};
  glm::vec3 Right{1.0f, 0.0f, 0.0f};

  // The road point nearest to `world`.
  static RoadPlace Nearest(const engine::TrackSpline& road, glm::vec3 world);
  // The road point nearest to `world` within `reach` metres along the road of `along`: for a
  // point a little on from one whose place was `along`, as when walking a path metre by metre.
  // Where the nearest lies at the edge of that stretch the whole road is searched.
  // Design note: a path that passes nearer to another stretch of the road (across a hairpin)
  // stays read against the stretch it follows; searching the whole road for every metre would
  // jump there, at a cost that grows with the square of the road's length.
  static RoadPlace NearestAround(const engine::TrackSpline& road, glm::vec3 world, double along, double reach);
  // What the corners of boxes take up of the road, read in this place's frame.
  Footprint Covering(const std::vector<glm::vec3>& corners) const;
};

}  // namespace game
