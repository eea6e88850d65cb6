// What one gamble chest holds: coins, or the car the chests panel offers.
#pragma once

#include <cstdint>

namespace game {

enum class GambleChestReward : int32_t { Coins = 0, Car = 1 };

struct GambleChestRewardData {
  GambleChestReward Reward = GambleChestReward::Coins;
  // Paid for a coin chest; also the number printed on the chest.
  int32_t Coins = 0;
  // Not read: the car won is the panel's car to win.
  int32_t CarID = 0;

  GambleChestRewardData() = default;
  GambleChestRewardData(GambleChestReward reward, int32_t coins, int32_t carID)
      : Reward(reward), Coins(coins), CarID(carID) {}
};

}  // namespace game
