// One-shot triggers of a level: its end, or revealing an object.
#include "game/objects/TriggerUnit.h"

#include "engine/physics/Collider.h"
#include "game/level/GameplayManager.h"
#include "game/objects/Tags.h"

namespace game {

void TriggerUnit::OnEnable() {
  if (Type == TriggerType::EnableTarget && DisableTargetAtStart) Target->SetActive(false);
}

void TriggerUnit::OnTriggerEnter(engine::Collider& other) {
  if (!other.GetGameObject().CompareTag(Tags::PLAYER)) return;
  // Switching off before acting makes the trigger fire once, since a later contact meets an
  // inactive object. Enabling it again reruns OnEnable, which can hide Target again.
  GetGameObject().SetActive(false);
  switch (Type) {
    case TriggerType::EnableTarget:
      Target->SetActive(true);
      break;
    case TriggerType::LevelEnd:
      GameplayManager::Instance()->OnLevelEndReached();
      break;
  }
}

}  // namespace game
