/*
 * Runs the countdown behind a continue offer: OfferContinue refills it, Update drains it and
 * redraws the ring.
 */
#include "game/ui/UIPanelContinue.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/level/GameManager.h"
#include "game/services/SoundService.h"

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
  // The old value is kept to spot a whole second passing: going from 4.02 to 3.99 takes the
  // ceiling from 5 to 4 and ticks, while the step to zero or below stays silent.
  float before = timer;
  timer -= engine::Time::UnscaledDeltaTime();
  // A tick for each whole second that passes while a continue is still offered.
  if (timer > 0.0f && std::ceil(timer) < std::ceil(before) && ButtonContinue->GetGameObject().ActiveInHierarchy())
    SoundService::Play(GameSound::CountdownTick);
  ImageContinue->SetFillAmount(timer / TIME_TO_CONTINUE);
  // Only the ring is hidden here; the timer keeps falling below zero until OfferContinue refills
  // it.
  if (timer <= 0.0f) ImageContinue->GetGameObject().SetActive(false);
}

}  // namespace game
