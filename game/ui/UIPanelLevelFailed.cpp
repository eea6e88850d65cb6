/*
 * Chooses the failure panel's texts and whether it offers a continue, which only a crash with none
 * used yet gets.
 */
#include "game/ui/UIPanelLevelFailed.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/StringExtensions.h"
#include "game/level/GameplayManager.h"

namespace game {

void UIPanelLevelFailed::OnEnable() {
  UIPanelContinue::OnEnable();
  ButtonContinue->GetGameObject().SetActive(true);
  // Enabling assumes a crash. Show(true) activates the object before it sets the texts, so its
  // time-out wording still wins if activation runs this first.
  Show(false);
}

void UIPanelLevelFailed::Show(bool fromTime) {
  GetGameObject().SetActive(true);
  bool offered = !AlreadyContinued && !fromTime;
  OfferContinue(offered);
  if (TextTitle) TextTitle->SetText(StringExtensions::Localize(fromTime ? "panel.out_of_time" : "panel.crashed"));
  // Only a panel with a continue asks for one more try.
  const char* message = offered ? "panel.one_more_try" : fromTime ? "panel.time_ran_out" : "panel.no_continue";
  if (TextMessage) TextMessage->SetText(StringExtensions::Localize(message));
}

void UIPanelLevelFailed::OnButtonContinueClick() {
  GameplayManager::Instance()->ContinueGame();
  // From now on a crash shows the panel without the continue and with the "panel.no_continue"
  // message.
  AlreadyContinued = true;
  GetGameObject().SetActive(false);
}

}  // namespace game
