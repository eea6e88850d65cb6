// One chest of the gamble grid: closed until a key opens it, then its coins or its car.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/ui/GambleChestRewardData.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class UIPanelGambleChests;

class UIPanelGambleChestItem : public engine::Behaviour {
 public:
  engine::Ref<UIPanelGambleChests> PanelGambleChests;
  engine::Ref<engine::Button> Button;
  engine::Ref<engine::GameObject> ObjChest;
  engine::Ref<engine::GameObject> ObjCoins;
  engine::Ref<engine::GameObject> ObjCar;
  // Scene data only; no code sets it.
  engine::Ref<engine::Image> ImageCar;
  engine::Ref<engine::Text> TextCoins;
  GambleChestRewardData RewardData;

  // Deals `rewardData` to this chest and closes it.
  void Setup(const GambleChestRewardData& rewardData);
  // Shows what the chest held; it cannot be pressed again.
  void OpenChest();
  void OnButtonClick();
};

}  // namespace game
