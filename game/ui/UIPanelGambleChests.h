// The gamble-chests panel opened with three keys or more at a level's end: it takes the
// player's keys and gives three of its own, each opening one chest of coins or of the car
// shown on the podium. Three more keys may be taken twice; leaving opens the
// level-completed panel.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "game/ui/GambleChestRewardData.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace game {

class UIPanelGambleChestItem;

class UIPanelGambleChests : public engine::Behaviour {
 public:
  static constexpr int KEYS_PER_ROUND = 3;
  // Opened chests after which no more keys are offered.
  static constexpr int LAST_OFFER_CHESTS = 8;
  // Where the podium goes, and how large, when the car is won.
  static constexpr glm::vec3 CAR_WON_POSITION{0.0f, 150.0f, -750.0f};
  static constexpr float CAR_WON_SCALE = 1.3f;

  engine::List<engine::Ref<UIPanelGambleChestItem>> Chests;
  engine::Ref<engine::Button> ButtonMoreKeys;
  // Leaves the panel, as ButtonClose does.
  engine::Ref<engine::Button> ButtonContinue;
  engine::Ref<engine::Button> ButtonClose;
  // Keys left in this panel.
  int32_t Keys = KEYS_PER_ROUND;
  // Chest contents, dealt to the chests in random order; at least one per chest.
  engine::List<GambleChestRewardData> Rewards;
  engine::Ref<engine::Transform> CarsPodiumTransform;
  // One car model per car index; only the car to win is shown.
  engine::List<engine::Ref<engine::GameObject>> CarsPodium;
  // Key icons; the first three are used.
  engine::List<engine::Ref<engine::GameObject>> ObjectsKeyOn;
  // The car-won view.
  engine::Ref<engine::GameObject> PanelCarReward;
  // The chest view.
  engine::Ref<engine::GameObject> PanelScreen;
  engine::Ref<engine::Button> ButtonClaimCar;
  // The car to win; -1 when none.
  int32_t CarRewardID = -1;

  // Opens the panel and spends every key the player holds.
  void Show();
  void OnChestClick(UIPanelGambleChestItem& chest);
  void CollectReward(UIPanelGambleChestItem& chest);
  // Deals the rewards and picks the car to win, or closes the panel when no car is left.
  void Setup();
  void RefreshKeys();
  void OnButtonMoreKeysClick();
  void OnButtonClaimCarClick();
  void OnButtonCloseClick();

  // Chests opened since the panel was shown.
  int ChestsOpened() const { return chestsOpened; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetLeaveOffer(bool shown);
  void ShowCarWon();

  int32_t chestsOpened = 0;
  engine::ListenerId moreKeysListener = 0;
  engine::ListenerId closeListener = 0;
  engine::ListenerId continueListener = 0;
  engine::ListenerId claimCarListener = 0;
};

}  // namespace game
