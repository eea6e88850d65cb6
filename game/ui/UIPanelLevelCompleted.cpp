/*
 * Turns the time left into coins, pays them as soon as the panel is shown, and keeps the sum so
 * that the double button can pay it once more. The double and next buttons restart the level
 * through GameManager, while close loads the menu. NEED_GARAGE carries a wish for the garage over
 * to the menu: the first two buttons can set it, and close clears it.
 */
#include "game/ui/UIPanelLevelCompleted.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Progress.h"
#include "game/core/StaticUtilities.h"
#include "game/level/GameManager.h"
#include "game/level/GameplayManager.h"
#include "game/services/SoundService.h"
#include "game/ui/Menu.h"
#include "game/ui/TimerText.h"
#include "game/vehicle/CarControllerPhysics.h"
#include "game/vehicle/Trailer.h"

namespace game {

namespace {

// What the player's trailer was loaded with; the cargo that arrived when there is no trailer.
int LoadedCargo(int arrived) {
  auto& car = GameplayManager::Instance()->PlayerCar;
  if (!car || !car->Trailer) return arrived;
  // Taking the larger number keeps the count from reading 5/4: 5 pieces arrived with a
  // MaxCargoCount of 4 show as 5/5.
  return std::max(car->Trailer->MaxCargoCount, arrived);
}

}  // namespace

void UIPanelLevelCompleted::Show(int cargoCount, int cargoValue) {
  engine::Log::Info("SHOW FINISH");
  TextRewardPerSecond->SetText("x" + std::to_string(REWARD_PER_SECOND));
  TextCargoValue->SetText("x" + std::to_string(cargoValue));
  float timeLeft = GameplayManager::Instance()->LevelTimer;
  TextCountCargo->SetText(TimerText::Format(timeLeft));
  // Only whole seconds pay: at 5 coins each, 12 seconds give 60, and the 100 for completion makes
  // a reward of 160.
  int timeBonus = REWARD_PER_SECOND * TimerText::WholeSeconds(timeLeft);
  reward = timeBonus + COMPLETION_REWARD;
  TextRewardCargo->SetText(std::to_string(timeBonus));
  // The cargo count affects only what is displayed; the time bonus is part of the reward either
  // way.
  ObjRewardCargo->SetActive(cargoCount > 0);
  TextReward->SetText(std::to_string(COMPLETION_REWARD));
  TextTotal->SetText(std::to_string(reward));
  TextCargoCount->SetText(std::to_string(cargoCount) + "/" + std::to_string(LoadedCargo(cargoCount)));
  auto& game = Progress::game();
  game.Coins = StaticUtilities::SaturatingAdd(game.Coins, reward);
  SoundService::Play(GameSound::CoinsCounted);
  GetGameObject().SetActive(true);
}

void UIPanelLevelCompleted::OnButtonX2Click() {
  auto& game = Progress::game();
  game.Coins = StaticUtilities::SaturatingAdd(game.Coins, reward);
  SoundService::Play(GameSound::CoinsDoubled);
  // Comes after the payment so that the balance compared with GARAGE_BALANCE includes the doubled
  // coins.
  AskForGarageIfRich();
  GameManager::RestartLevel();
}

void UIPanelLevelCompleted::OnButtonNextClick() {
  AskForGarageIfRich();
  GameManager::RestartLevel();
}

void UIPanelLevelCompleted::OnButtonCloseClick() {
  Menu::NEED_GARAGE = false;
  GameManager::LoadMenu();
}

void UIPanelLevelCompleted::AskForGarageIfRich() {
  if (Progress::game().Coins >= GARAGE_BALANCE) Menu::NEED_GARAGE = true;
}

void UIPanelLevelCompleted::OnEnable() {
  x2Listener = ButtonX2->OnClick().Add([this] { OnButtonX2Click(); });
  nextListener = ButtonNext->OnClick().Add([this] { OnButtonNextClick(); });
  closeListener = ButtonClose->OnClick().Add([this] { OnButtonCloseClick(); });
}

void UIPanelLevelCompleted::OnDisable() {
  if (ButtonX2) ButtonX2->OnClick().Remove(x2Listener);
  if (ButtonNext) ButtonNext->OnClick().Remove(nextListener);
  if (ButtonClose) ButtonClose->OnClick().Remove(closeListener);
}

}  // namespace game
