// The level's key: it runs ahead of the car along the road, speeding up, rests for good at
// KEY_STOP_PERCENT of the road, and is collected by driving into it.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class SplineFollower;
}  // namespace engine

namespace game {

class UnitKey : public engine::Behaviour {
 public:
  // Percent of the road where the key stops.
  static constexpr float KEY_STOP_PERCENT = 0.85f;

  // Moves the key; its spline is assigned by the level start. Scene data.
  engine::Ref<engine::SplineFollower> Follower;
  // Units per second when enabled, the highest speed, and the gain per second.
  float StartSpeed = 15.0f;
  float MaxSpeed = 20.0f;
  float Acceleration = 1.0f;

  float Speed() const { return speed; }
  bool IsResting() const { return resting; }

  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  float speed = 0.0f;
  bool resting = false;  // reached the stop percent; the frame step no longer runs
};

}  // namespace game
