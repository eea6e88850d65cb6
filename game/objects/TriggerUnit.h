// A trigger volume the car fires once: the level end, or one that shows a hidden object.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/objects/TriggerType.h"

namespace game {

class TriggerUnit : public engine::Behaviour {
 public:
  TriggerType Type = TriggerType::LevelEnd;
  // Shown by an EnableTarget trigger. Scene data.
  engine::Ref<engine::GameObject> Target;
  // An EnableTarget trigger hides Target when it is enabled.
  bool DisableTargetAtStart = true;

  void OnEnable() override;
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
