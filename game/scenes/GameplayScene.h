// The gameplay scene "01_01", for now a stand-in until the level run exists. Like the level
// run it reads the player's level as it comes up, which creates and loads the progress
// records on the first load.
#pragma once

#include "engine/core/Scene.h"

namespace game {

class GameplayScene {
 public:
  static constexpr const char* NAME = "01_01";
  static void Build(engine::Scene& scene);
};

}  // namespace game
