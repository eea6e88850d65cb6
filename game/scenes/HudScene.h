// The scene "HUD", loaded on top of every attempt: the canvas with the in-level HUD, the
// main menu, the result panels, the gamble chests, the garage, and the HUD camera.
#pragma once

#include "engine/core/Scene.h"

namespace game {

class HudScene {
 public:
  static constexpr const char* NAME = "HUD";
  static void Register();
  static void Build(engine::Scene& scene);
};

}  // namespace game
