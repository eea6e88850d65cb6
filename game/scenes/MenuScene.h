// The scene "Menu": a title screen whose play button loads the gameplay scene.
#pragma once

#include "engine/core/Scene.h"

namespace game {

class MenuScene {
 public:
  static constexpr const char* NAME = "Menu";
  static constexpr const char* GAMEPLAY_SCENE = "01_01";
  static void Register();
  static void Build(engine::Scene& scene);
};

}  // namespace game
