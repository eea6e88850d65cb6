/*
 * Runs the chest game: enabling the panel deals the rewards and picks the car to win, and each
 * press then spends one of the panel's own keys and pays the chest's reward straight into the
 * progress. When the last key goes, the number of chests opened decides whether the player is
 * offered more keys. The panel's Keys are separate from the keys in the progress, which Show sets
 * to zero.
 */
#include "game/ui/UIPanelGambleChests.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Progress.h"
#include "game/core/StaticUtilities.h"
#include "game/services/SoundService.h"
#include "game/ui/HUD.h"
#include "game/ui/UIPanelGambleChestItem.h"
#include "game/vehicle/CarsManager.h"

namespace game {

void UIPanelGambleChests::Show() {
  GetGameObject().SetActive(true);
  Progress::game().Keys = 0;
  chestsOpened = 0;
  SetLeaveOffer(false);
}

void UIPanelGambleChests::OnChestClick(UIPanelGambleChestItem& chest) {
  if (Keys <= 0) return;
  CollectReward(chest);
  chest.OpenChest();
  Keys -= 1;
  chestsOpened += 1;
  RefreshKeys();
  // With three keys a round the offer comes after chests 3 and 6 but not after 9, which is past
  // LAST_OFFER_CHESTS. The close button appears and disappears together with it.
  if (Keys == 0) SetLeaveOffer(chestsOpened <= LAST_OFFER_CHESTS);
}

void UIPanelGambleChests::CollectReward(UIPanelGambleChestItem& chest) {
  auto& game = Progress::game();
  if (chest.RewardData.Reward == GambleChestReward::Car) {
    PanelCarReward->SetActive(true);
    PanelScreen->SetActive(false);
    ShowCarWon();
    // The owned flags can be shorter than the won index needs, so they grow with false entries
    // first: 4 flags and car 6 give 7 flags, of which the last is then set.
    if (game.Cars.Count() <= CarRewardID) game.Cars.Items().resize(static_cast<size_t>(CarRewardID) + 1, false);
    game.Cars[CarRewardID] = true;
    game.CurrentCar = CarRewardID;
    SoundService::Play(GameSound::ChestCar);
  } else {
    game.Coins = StaticUtilities::SaturatingAdd(game.Coins, chest.RewardData.Coins);
    SoundService::Play(GameSound::ChestCoins);
  }
}

// The car won stands in the middle of the panel, wherever its showcase stood (at one side
// on a landscape screen), and no smaller than there.
void UIPanelGambleChests::ShowCarWon() {
  auto podium = CarsPodiumTransform->GetGameObject().GetComponent<engine::RectTransform>();
  auto panel = GetGameObject().GetComponent<engine::RectTransform>();
  // The anchor is a fraction of the panel, so its distance from 0.5 times the panel size is the
  // shift to the middle: an anchor at x 0.25 on a panel 1000 wide gives 250.
  glm::vec2 toMiddle = (glm::vec2(0.5f) - podium->AnchorMin()) * panel->Size();
  CarsPodiumTransform->SetLocalPosition(CAR_WON_POSITION + glm::vec3(toMiddle, 0.0f));
  // The x scale stands for all three axes: 1.0 is raised to 1.3, while 1.6 stays.
  float scale = std::max(CAR_WON_SCALE, CarsPodiumTransform->LocalScale().x);
  CarsPodiumTransform->SetLocalScale(glm::vec3(scale));
}

void UIPanelGambleChests::Setup() {
  // When there are more rewards than chests, the shuffle also decides which rewards are left out.
  engine::List<GambleChestRewardData> dealt = StaticUtilities::Shuffle(Rewards);
  for (int i = 0; i < Chests.Count(); ++i) Chests[i]->Setup(dealt[i]);
  engine::List<int> candidates;
  for (int i = 0; i < CarsPodium.Count(); ++i)
    if (!CarsManager::IsCarOwned(i)) candidates.Add(i);
  // With every car owned there is nothing to pick from, so the method returns before the random
  // choice and leaves by the normal close, which also tells the HUD.
  if (candidates.Empty()) {
    CarRewardID = -1;
    engine::Log::Info("No Cars to win = aborting");
    OnButtonCloseClick();
    return;
  }
  CarRewardID = StaticUtilities::RandomElement(candidates);
  for (int i = 0; i < CarsPodium.Count(); ++i) CarsPodium[i]->SetActive(i == CarRewardID);
}

void UIPanelGambleChests::RefreshKeys() {
  for (int i = 0; i < KEYS_PER_ROUND; ++i) ObjectsKeyOn[i]->SetActive(i < Keys);
}

void UIPanelGambleChests::OnButtonMoreKeysClick() {
  Keys += KEYS_PER_ROUND;
  RefreshKeys();
  SetLeaveOffer(false);
}

// The car was already recorded as owned and current when its chest opened, so this only puts the
// view away.
void UIPanelGambleChests::OnButtonClaimCarClick() { PanelCarReward->SetActive(false); }

void UIPanelGambleChests::OnButtonCloseClick() {
  GetGameObject().SetActive(false);
  HUD::Instance()->OnPanelGambleClose();
}

void UIPanelGambleChests::SetLeaveOffer(bool shown) {
  ButtonClose->GetGameObject().SetActive(shown);
  ButtonMoreKeys->GetGameObject().SetActive(shown);
}

void UIPanelGambleChests::OnEnable() {
  engine::Log::Info("Gambling Show");
  moreKeysListener = ButtonMoreKeys->OnClick().Add([this] { OnButtonMoreKeysClick(); });
  closeListener = ButtonClose->OnClick().Add([this] { OnButtonCloseClick(); });
  continueListener = ButtonContinue->OnClick().Add([this] { OnButtonCloseClick(); });
  claimCarListener = ButtonClaimCar->OnClick().Add([this] { OnButtonClaimCarClick(); });
  Setup();
  RefreshKeys();
  SetLeaveOffer(false);
  PanelCarReward->SetActive(false);
  PanelScreen->SetActive(true);
}

void UIPanelGambleChests::OnDisable() {
  engine::Log::Info("Gambling Close");
  if (ButtonMoreKeys) ButtonMoreKeys->OnClick().Remove(moreKeysListener);
  if (ButtonClose) ButtonClose->OnClick().Remove(closeListener);
  if (ButtonContinue) ButtonContinue->OnClick().Remove(continueListener);
  if (ButtonClaimCar) ButtonClaimCar->OnClick().Remove(claimCarListener);
}

}  // namespace game
