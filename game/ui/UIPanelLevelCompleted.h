// The level-completed panel: pays the reward when it opens, shows how it was made up, and
// offers the doubled reward, the next level and the way back to the menu.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class UIPanelLevelCompleted : public engine::Behaviour {
 public:
  static constexpr int COMPLETION_REWARD = 100;  // coins
  // From this balance on, the next menu opens the garage by itself once.
  static constexpr int GARAGE_BALANCE = 1000;

  engine::Ref<engine::Button> ButtonX2;
  engine::Ref<engine::Button> ButtonNext;
  engine::Ref<engine::Button> ButtonClose;
  engine::Ref<engine::Text> TextReward;
  // The caption; never written by code.
  engine::Ref<engine::Text> TextLevelComplete;
  // Shown only when at least one cargo piece arrived.
  engine::Ref<engine::GameObject> ObjRewardCargo;
  engine::Ref<engine::Text> TextRewardCargo;
  engine::Ref<engine::Text> TextCountCargo;
  engine::Ref<engine::Text> TextCargoValue;
  engine::Ref<engine::Text> TextRewardPerSecond;
  // The reward paid: completion reward plus time bonus, written under both.
  engine::Ref<engine::Text> TextTotal;
  // The cargo that arrived of the cargo loaded, "3/4".
  engine::Ref<engine::Text> TextCargoCount;
  // Coins per whole second left.
  int REWARD_PER_SECOND = 5;

  void Show(int cargoCount, int cargoValue);
  void OnButtonX2Click();
  void OnButtonNextClick();
  void OnButtonCloseClick();

  // Coins paid when the panel opened: completion reward plus time bonus.
  int Reward() const { return reward; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void AskForGarageIfRich();

  int reward = 0;
  engine::ListenerId x2Listener = 0;
  engine::ListenerId nextListener = 0;
  engine::ListenerId closeListener = 0;
};

}  // namespace game
