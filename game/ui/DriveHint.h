// The first-run hint on the HUD, "hold to drive, release to brake": shown while a player who
// has never completed a level starts an attempt, gone once they press.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class DriveHint : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Hint;

  void OnEnable() override;
  void Update() override;

 private:
  // Frames since the HUD showed: the press that started the attempt is not the one that
  // dismisses the hint.
  int framesShown = 0;
};

}  // namespace game
