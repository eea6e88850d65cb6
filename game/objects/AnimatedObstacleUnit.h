// An obstacle in motion whose animation freezes where it is when the car hits it.
#pragma once

#include "engine/core/Ref.h"
#include "game/objects/ObstacleAnimation.h"
#include "game/objects/ObstacleUnit.h"

namespace game {

class AnimatedObstacleUnit : public ObstacleUnit {
 public:
  // Either may be absent.
  engine::Ref<ObstacleAnimation> Animation;
  engine::Ref<ObstacleAnimation> Animator;

  void OnPlayerCollision() override;

 private:
  static void Freeze(const engine::Ref<ObstacleAnimation>& animation);
};

}  // namespace game
