// Carries its object along a track spline at a speed in metres per second of game time,
// facing along the spline. It starts at StartPercent whenever it is given a spline and stops
// at either end (the speed is kept; the percent stays at the end).
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class TrackSpline;

class SplineFollower : public Behaviour {
 public:
  Ref<TrackSpline> Spline() const { return spline; }
  // Places the object at StartPercent at once.
  void SetSpline(Ref<TrackSpline> value);
  // Metres per second along the spline; positive towards percent 1.
  float Speed() const { return speed; }
  void SetSpeed(float metresPerSecond) { speed = metresPerSecond; }
  double Percent() const { return percent; }
  // Moves the object there at once.
  void SetPercent(double value);
  double StartPercent() const { return startPercent; }
  void SetStartPercent(double value);
  // Offset from the spline in the sample's frame: x along Right, y along Up.
  glm::vec2 Offset() const { return offset; }
  void SetOffset(glm::vec2 value);
  // Back to StartPercent.
  void Restart();

  void Update() override;

 private:
  void Apply();

  Ref<TrackSpline> spline;
  float speed = 0.0f;
  double percent = 0.0;
  double startPercent = 0.0;
  glm::vec2 offset{0.0f};
};

}  // namespace engine
