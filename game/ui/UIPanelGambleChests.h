// The gamble-chests panel opened with three keys or more at a level's end. For now it hands
// straight over to the level-completed panel.
#pragma once

#include "engine/core/Behaviour.h"

namespace game {

class UIPanelGambleChests : public engine::Behaviour {
 public:
  void Show();
};

}  // namespace game
