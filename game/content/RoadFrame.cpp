/*
 * Turns a distance along the road and a lateral offset into a point on the ground with an upright
 * heading. PlaceAt samples the spline, adds BumpHeight to the road's height and lets GroundHeight
 * shape verge and embankment. The spline is held by reference, so it must outlive the frame.
 */
#include "game/content/RoadFrame.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/spline/TrackSpline.h"

namespace game {

RoadFrame::RoadFrame(const engine::TrackSpline& spline, float width, std::vector<PatternContent::Bump> bumps)
    : spline(spline), halfWidth(width * 0.5f), bumps(std::move(bumps)) {}

std::vector<std::pair<double, double>> RoadFrame::BumpSpans() const {
  std::vector<std::pair<double, double>> spans;
  for (auto& bump : bumps) {
    double centre = bump.Percent * spline.Length();
    spans.emplace_back(centre - bump.Length * 0.5, centre + bump.Length * 0.5);
  }
  return spans;
}

// A bump is a raised cosine, level at both ends: a quarter of the way in it gives half its Height,
// midway all of it. Overlapping bumps add up.
float RoadFrame::BumpHeight(double metres) const {
  float height = 0.0f;
  for (auto& bump : bumps) {
    double from = bump.Percent * spline.Length() - bump.Length * 0.5;
    double share = (metres - from) / bump.Length;
    if (share > 0.0 && share < 1.0)
      height += bump.Height * static_cast<float>(0.5 * (1.0 - std::cos(share * 2.0 * 3.14159265358979)));
  }
  return height;
}

float RoadFrame::GroundHeight(float roadHeight, float lateral) const {
  float out = std::abs(lateral) - halfWidth - VERGE;
  if (out <= 0.0f) return roadHeight;
  return std::max(FIELD_HEIGHT, roadHeight - out * EMBANKMENT_FALL);
}

float RoadFrame::FootLateral(float roadHeight) const {
  // FOOT_DEPTH carries the foot under the field: half width 4 and road height 2 give 4 + 2.5 + 2.3
  // / 0.4 = 12.25.
  return halfWidth + VERGE + (roadHeight - FIELD_HEIGHT + FOOT_DEPTH) / EMBANKMENT_FALL;
}

RoadFrame::Pose RoadFrame::Place(const PatternContent::Placement& at) const {
  return PlaceAt(at.Percent * spline.Length(), at.Lateral, at.Yaw);
}

RoadFrame::Pose RoadFrame::PlaceAt(double metres, float lateral, float yawDegrees) const {
  auto sample = spline.Evaluate(spline.Length() > 0.0 ? metres / spline.Length() : 0.0);
  // Slope is dropped so that things stand upright; a vertical stretch leaves no heading, and +z
  // stands in.
  glm::vec3 forward(sample.Forward.x, 0.0f, sample.Forward.z);
  if (glm::length(forward) < 1e-4f) forward = glm::vec3(0, 0, 1);
  forward = glm::normalize(forward);
  glm::vec3 right(forward.z, 0.0f, -forward.x);
  Pose pose;
  pose.Position = sample.Position + right * lateral;
  pose.Position.y = GroundHeight(sample.Position.y + BumpHeight(metres), lateral);
  pose.Rotation = engine::LookRotation(forward) * engine::Euler(0.0f, yawDegrees, 0.0f);
  return pose;
}

}  // namespace game
