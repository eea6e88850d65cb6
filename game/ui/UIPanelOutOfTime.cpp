/*
 * Offers a time extension whenever it is shown; it keeps no count of those granted, so the caller
 * decides when it may appear.
 */
#include "game/ui/UIPanelOutOfTime.h"

#include "game/level/GameplayManager.h"

namespace game {

void UIPanelOutOfTime::OnEnable() {
  UIPanelContinue::OnEnable();
  Show();
}

void UIPanelOutOfTime::Show() {
  GetGameObject().SetActive(true);
  OfferContinue(true);
}

void UIPanelOutOfTime::OnButtonContinueClick() {
  GameplayManager::Instance()->ContinueGameTimer();
  GetGameObject().SetActive(false);
}

}  // namespace game
