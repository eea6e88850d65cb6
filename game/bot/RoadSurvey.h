// How fast the road itself lets the car go, metre by metre: bends push the trailer and its
// cargo outwards, crests and bumps throw the cargo up. The autopilot measures the road once
// per attempt, as a driver looks down the road: headings from the road's course, heights by
// looking down onto its surface.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {
class TrackSpline;
}  // namespace engine

namespace game {

class RoadSurvey {
 public:
  struct Settings {
    float LateralAcceleration = 5.0f;   // m/s² allowed in a bend
    float VerticalAcceleration = 5.0f;  // m/s² allowed over a crest, a dip or a bump
    float TopSpeed = 40.0f;             // m/s where nothing else limits
    int BendWindow = 4;                 // metres either side over which a bend is measured
  };
  // One metre of road.
  struct Sample {
    float Heading = 0.0f;  // radians about the up axis, unwrapped along the road
    float Height = 0.0f;   // of the surface on the centre line, metres
  };

  // Metres per second allowed at each sample.
  static std::vector<float> Limits(const std::vector<Sample>& samples, const Settings& settings);
  // One sample per metre from the road's start to its end. Where the downward look meets
  // something that moves (the car itself, a moving obstacle) the course's own height stands in.
  static std::vector<Sample> Measure(const engine::TrackSpline& road, uint32_t surfaceLayers);

 private:
  static float Curvature(const std::vector<Sample>& samples, int index, int window);
  static float Bend(const std::vector<Sample>& samples, int index);
};

}  // namespace game
