// One entry of the promotion's weighted draw.
#pragma once

#include <cstdint>

#include "game/ui/App.h"

namespace game {

struct AppRarity {
  game::App App = game::App::Ostrel;
  // Weight of the app in the draw.
  int32_t DropChance = 0;
};

}  // namespace game
