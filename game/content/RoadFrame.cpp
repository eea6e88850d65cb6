#include "game/content/RoadFrame.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/spline/TrackSpline.h"

namespace game {

RoadFrame::RoadFrame(const engine::TrackSpline& spline, float width) : spline(spline), halfWidth(width * 0.5f) {}

float RoadFrame::GroundHeight(float roadHeight, float lateral) const {
  float out = std::abs(lateral) - halfWidth - VERGE;
  if (out <= 0.0f) return roadHeight;
  return std::max(FIELD_HEIGHT, roadHeight - out * EMBANKMENT_FALL);
}

float RoadFrame::FootLateral(float roadHeight) const {
  return halfWidth + VERGE + (roadHeight - FIELD_HEIGHT + FOOT_DEPTH) / EMBANKMENT_FALL;
}

RoadFrame::Pose RoadFrame::Place(const PatternContent::Placement& at) const {
  return PlaceAt(at.Percent * spline.Length(), at.Lateral, at.Yaw);
}

RoadFrame::Pose RoadFrame::PlaceAt(double metres, float lateral, float yawDegrees) const {
  auto sample = spline.Evaluate(spline.Length() > 0.0 ? metres / spline.Length() : 0.0);
  glm::vec3 forward(sample.Forward.x, 0.0f, sample.Forward.z);
  if (glm::length(forward) < 1e-4f) forward = glm::vec3(0, 0, 1);
  forward = glm::normalize(forward);
  glm::vec3 right(forward.z, 0.0f, -forward.x);
  Pose pose;
  pose.Position = sample.Position + right * lateral;
  pose.Position.y = GroundHeight(sample.Position.y, lateral);
  pose.Rotation = engine::LookRotation(forward) * engine::Euler(0.0f, yawDegrees, 0.0f);
  return pose;
}

}  // namespace game
