// Periodic obstacle motion driven by game time, so it freezes while the game is paused.
#include "game/objects/ObstacleAnimation.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

namespace {
// 0 at the start of a cycle, 1 half way, 0 again at its end.
float Lift(double angle) { return static_cast<float>(0.5 * (1.0 - std::cos(angle))); }
}  // namespace

void ObstacleAnimation::Awake() {
  restPosition = GetTransform().LocalPosition();
  restRotation = GetTransform().LocalRotation();
  ApplyPose();
}

void ObstacleAnimation::Update() {
  if (!playing) return;
  elapsed += engine::Time::DeltaTime();
  ApplyPose();
}

void ObstacleAnimation::Stop() { playing = false; }

void ObstacleAnimation::ApplyPose() {
  if (Period <= 0.0f) return;
  double angle = (elapsed / Period + Phase) * glm::two_pi<double>();
  float wave = static_cast<float>(std::sin(angle));
  engine::Transform& transform = GetTransform();
  switch (Movement) {
    case Motion::Swing:
      transform.SetLocalRotation(restRotation *
                                 glm::angleAxis(glm::radians(Amplitude * wave), glm::vec3(0, 0, 1)));
      break;
    case Motion::Slide:
      transform.SetLocalPosition(restPosition + restRotation * glm::vec3(Amplitude * wave, 0, 0));
      break;
    case Motion::Rise:
      // From the rest position up to Amplitude above it and back down.
      transform.SetLocalPosition(restPosition + restRotation * glm::vec3(0, Amplitude * Lift(angle), 0));
      break;
  }
}

}  // namespace game
