#include "game/ui/UIPanelContinue.h"

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/level/GameManager.h"

namespace game {

void UIPanelContinue::OnButtonRestartClick() { GameManager::RestartLevel(); }

void UIPanelContinue::OfferContinue(bool offered) {
  timer = TIME_TO_CONTINUE;
  ButtonContinue->GetGameObject().SetActive(offered);
  ImageContinue->GetGameObject().SetActive(offered);
}

void UIPanelContinue::OnEnable() {
  continueListener = ButtonContinue->OnClick().Add([this] { OnButtonContinueClick(); });
  restartListener = ButtonRestart->OnClick().Add([this] { OnButtonRestartClick(); });
}

void UIPanelContinue::OnDisable() {
  if (ButtonContinue) ButtonContinue->OnClick().Remove(continueListener);
  if (ButtonRestart) ButtonRestart->OnClick().Remove(restartListener);
}

void UIPanelContinue::Update() {
  timer -= engine::Time::UnscaledDeltaTime();
  ImageContinue->SetFillAmount(timer / TIME_TO_CONTINUE);
  if (timer <= 0.0f) ImageContinue->GetGameObject().SetActive(false);
}

}  // namespace game
