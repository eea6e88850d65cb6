// Speed limits from the road's bends and the shape of its surface.
#include "game/bot/RoadSurvey.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/physics/PhysicsWorld.h"
#include "engine/spline/TrackSpline.h"

namespace game {

namespace {
constexpr float LOOK_FROM = 4.0f;   // metres above the course
constexpr float LOOK_DEPTH = 8.0f;  // metres down from there
constexpr float FLAT = 1e-4f;       // below this a bend or a crest limits nothing
}  // namespace

// Both limits solve v² × curvature = acceleration for v. A bend of 0.05 radians per metre at 5
// m/s² allows √(5 / 0.05) = 10 m/s. The lowest limit holds, and FLAT keeps the division away from
// zero.
std::vector<float> RoadSurvey::Limits(const std::vector<Sample>& samples, const Settings& settings) {
  const int count = static_cast<int>(samples.size());
  std::vector<float> limits(samples.size(), settings.TopSpeed);
  for (int i = 0; i < count; ++i) {
    float& limit = limits[static_cast<size_t>(i)];
    if (float curvature = Curvature(samples, i, settings.BendWindow); curvature > FLAT)
      limit = std::min(limit, std::sqrt(settings.LateralAcceleration / curvature));
    if (float bend = Bend(samples, i); bend > FLAT)
      limit = std::min(limit, std::sqrt(settings.VerticalAcceleration / bend));
  }
  return limits;
}

// Relies on samples one metre apart and on unwrapped headings. Near the road's ends the window
// shrinks, and the turn is divided by the metres really spanned.
float RoadSurvey::Curvature(const std::vector<Sample>& samples, int index, int window) {
  const int last = static_cast<int>(samples.size()) - 1;
  int from = std::max(0, index - window), to = std::min(last, index + window);
  if (to <= from) return 0.0f;
  float turn = samples[static_cast<size_t>(to)].Heading - samples[static_cast<size_t>(from)].Heading;
  return std::abs(turn) / static_cast<float>(to - from);
}

// Second difference of the surface height over a metre either side: per metre.
float RoadSurvey::Bend(const std::vector<Sample>& samples, int index) {
  const int last = static_cast<int>(samples.size()) - 1;
  // The end samples lack a neighbour and so limit nothing. Elsewhere heights of 0, 0.1 and 0 give
  // 0.2 per metre, which at 5 m/s² allows 5 m/s.
  if (index <= 0 || index >= last) return 0.0f;
  auto height = [&](int i) { return samples[static_cast<size_t>(i)].Height; };
  return std::abs(height(index + 1) - 2.0f * height(index) + height(index - 1));
}

std::vector<RoadSurvey::Sample> RoadSurvey::Measure(const engine::TrackSpline& road, uint32_t surfaceLayers) {
  std::vector<Sample> samples;
  const double length = road.Length();
  if (length <= 0.0) return samples;
  auto& physics = engine::PhysicsWorld::Current();
  // Sample i stands at metre i, so a road of 100.5 m gets 101 samples, the last at metre 100.
  const int count = static_cast<int>(std::floor(length)) + 1;
  float previous = 0.0f, unwrapped = 0.0f;
  for (int i = 0; i < count; ++i) {
    engine::SplineSample point = road.Evaluate(std::min(1.0, i / length));
    float heading = std::atan2(point.Forward.x, point.Forward.z);
    if (i > 0) {
      float turn = heading - previous;
      // Takes the turn the short way round. From 3.1 to -3.1 radians the raw difference is -6.2,
      // which becomes about +0.08; without this Curvature would see a near full turn there.
      turn -= glm::two_pi<float>() * std::round(turn / glm::two_pi<float>());
      unwrapped += turn;
    } else {
      unwrapped = heading;
    }
    previous = heading;
    float height = point.Position.y;
    engine::RaycastHit hit = physics.Raycast(point.Position + glm::vec3(0.0f, LOOK_FROM, 0.0f), {0.0f, -1.0f, 0.0f},
                                             LOOK_DEPTH, surfaceLayers);
    // The course's height also stays when the ray, which reaches from 4 m above the course to 4 m
    // below it, meets nothing.
    if (hit && !hit.HitRigidbody) height = hit.Point.y;
    samples.push_back({unwrapped, height});
  }
  return samples;
}

}  // namespace game
