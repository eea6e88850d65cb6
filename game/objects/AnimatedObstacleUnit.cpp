// The crash freezes the obstacle's motion for the rest of the scene's life.
#include "game/objects/AnimatedObstacleUnit.h"

namespace game {

void AnimatedObstacleUnit::OnPlayerCollision() {
  ObstacleUnit::OnPlayerCollision();
  Freeze(Animation);
  Freeze(Animator);
}

void AnimatedObstacleUnit::Freeze(const engine::Ref<ObstacleAnimation>& animation) {
  if (!animation) return;
  animation->Stop();
  animation->SetEnabled(false);
}

}  // namespace game
