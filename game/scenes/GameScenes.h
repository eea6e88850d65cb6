// The game's scenes and what the runner needs to start them.
#pragma once

#include "engine/runner/Runner.h"
#include "game/scenes/InitScene.h"

namespace game {

class GameScenes {
 public:
  static constexpr const char* START_SCENE = InitScene::NAME;
  // Registers every scene builder and the game's sections of the state dump.
  static void Register();
  static engine::GameHooks Hooks();
};

}  // namespace game
