// An obstacle on the road: the car running into it ends the attempt; the shield placed after
// a continue switches it off.
#pragma once

#include "engine/core/Behaviour.h"

namespace game {

class ObstacleUnit : public engine::Behaviour {
 public:
  void OnCollisionEnter(const engine::Collision& collision) override;
  // Reports the crash to the level run.
  virtual void OnPlayerCollision();
  void OnTriggerEnter(engine::Collider& other) override;
  // Switches the obstacle off after a shield contact; nothing for a plain obstacle.
  virtual void DisableObstacleUnit(bool ignoreOther);
};

}  // namespace game
