/*
 * Swaps a chest's closed look for its prize: Setup stores the reward and writes the coin text
 * ahead of time, OpenChest reveals the object of the stored kind, and a press goes to the panel,
 * which decides whether the chest opens.
 */
#include "game/ui/UIPanelGambleChestItem.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/UIPanelGambleChests.h"

namespace game {

void UIPanelGambleChestItem::Setup(const GambleChestRewardData& rewardData) {
  RewardData = rewardData;
  TextCoins->SetText(std::to_string(rewardData.Coins));
  ObjChest->SetActive(true);
  ObjCoins->SetActive(false);
  ObjCar->SetActive(false);
}

void UIPanelGambleChestItem::OpenChest() {
  Button->SetInteractable(false);
  ObjChest->SetActive(false);
  ObjCoins->SetActive(RewardData.Reward == GambleChestReward::Coins);
  ObjCar->SetActive(RewardData.Reward == GambleChestReward::Car);
}

void UIPanelGambleChestItem::OnButtonClick() { PanelGambleChests->OnChestClick(*this); }

}  // namespace game
