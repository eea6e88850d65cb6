// The start scene "Init": the hand-over to the gameplay scene and its button.
#pragma once

#include "engine/core/Scene.h"

namespace game {

class InitScene {
 public:
  static constexpr const char* NAME = "Init";
  static void Build(engine::Scene& scene);
};

}  // namespace game
