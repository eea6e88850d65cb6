#include "game/ui/DriveHint.h"

#include "engine/input/Input.h"
#include "game/core/Progress.h"

namespace game {

void DriveHint::OnEnable() {
  // The level number rises only when a level is completed.
  Hint->SetActive(Progress::game().CurrentLevel == 0);
  framesShown = 0;
}

void DriveHint::Update() {
  if (!Hint->ActiveSelf() || ++framesShown <= 1) return;
  if (engine::Input::GetMouseButton(0)) Hint->SetActive(false);
}

}  // namespace game
