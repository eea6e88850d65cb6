#include "game/ui/UIPanelLevelFailed.h"

#include "engine/ui/Button.h"
#include "game/level/GameplayManager.h"

namespace game {

void UIPanelLevelFailed::OnEnable() {
  UIPanelContinue::OnEnable();
  ButtonContinue->GetGameObject().SetActive(true);
  Show(false);
}

void UIPanelLevelFailed::Show(bool fromTime) {
  GetGameObject().SetActive(true);
  RestartCountdown();
  if (AlreadyContinued || fromTime) ButtonContinue->GetGameObject().SetActive(false);
}

void UIPanelLevelFailed::OnButtonContinueClick() {
  GameplayManager::Instance()->ContinueGame();
  AlreadyContinued = true;
  GetGameObject().SetActive(false);
}

}  // namespace game
