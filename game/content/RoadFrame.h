// Where things stand along one road: the road surface, a verge at road height on each side,
// and an embankment falling from the verge to the field (y = 0). Obstacles, scenery and the
// moving obstacles' own roads are placed by percent along the road and metres to its right.
#pragma once

#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/content/PatternContent.h"

namespace engine {
class TrackSpline;
}  // namespace engine

namespace game {

class RoadFrame {
 public:
  static constexpr float FIELD_HEIGHT = 0.0f;
  static constexpr float VERGE = 2.5f;           // metres beside each edge at road height
  static constexpr float EMBANKMENT_FALL = 0.4f;  // metres down per metre out
  static constexpr float FOOT_DEPTH = 0.3f;       // how far the embankment runs under the field

  struct Pose {
    glm::vec3 Position{0.0f};
    glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};  // upright, turned along the road
  };

  RoadFrame(const engine::TrackSpline& spline, float width, std::vector<PatternContent::Bump> bumps = {});

  const engine::TrackSpline& Spline() const { return spline; }
  float HalfWidth() const { return halfWidth; }
  // Metres the bumps raise the road and its verges `metres` along the road.
  float BumpHeight(double metres) const;
  // Where along the road the bumps lie, in metres: start and end of each.
  std::vector<std::pair<double, double>> BumpSpans() const;
  // Height of the ground `lateral` metres from the centre line beside a road point at
  // `roadHeight`.
  float GroundHeight(float roadHeight, float lateral) const;
  // Metres from the centre line to where the embankment meets the field.
  float FootLateral(float roadHeight) const;
  // On the ground at the placement, facing along the road turned by its yaw.
  Pose Place(const PatternContent::Placement& at) const;
  // The same at a distance along the road in metres.
  Pose PlaceAt(double metres, float lateral, float yawDegrees = 0.0f) const;

 private:
  const engine::TrackSpline& spline;
  float halfWidth;
  std::vector<PatternContent::Bump> bumps;
};

}  // namespace game
