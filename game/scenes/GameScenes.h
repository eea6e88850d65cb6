// The game's scenes and what the runner needs to start them.
#pragma once

#include "engine/runner/Runner.h"

namespace game {

class GameScenes {
 public:
  static constexpr const char* START_SCENE = "Init";
  // Registers every scene builder with the engine.
  static void Register();
  static engine::GameHooks Hooks();
};

}  // namespace game
