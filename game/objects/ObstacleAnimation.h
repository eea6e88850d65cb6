// The motion of an animated obstacle: it swings about its own forward axis, slides along its
// own right axis or rises along its own up axis, and back, in cycles of game time. A crash
// stops it where it is.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Behaviour.h"

namespace game {

class ObstacleAnimation : public engine::Behaviour {
 public:
  enum class Motion { Swing, Slide, Rise };

  Motion Movement = Motion::Slide;
  // Degrees for a swing, units for a slide or a rise.
  float Amplitude = 0.0f;
  // Seconds of game time for one full cycle.
  float Period = 4.0f;
  // Share of a cycle the motion starts at, 0..1.
  float Phase = 0.0f;

  void Awake() override;
  void Update() override;
  // Freezes the obstacle in its current pose for good.
  void Stop();
  bool IsPlaying() const { return playing; }

 private:
  void ApplyPose();

  glm::vec3 restPosition{0.0f};  // local pose as the scene placed it
  glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
  double elapsed = 0.0;  // seconds of game time since the motion began
  bool playing = true;
};

}  // namespace game
