// The gameplay scene "01_01", built from the content files: the ground, every level pattern
// (the shown one whole, the others as their roots), the catalogue's cars and trailers, the shield, the main camera with its follow rig, the
// light and the managers of the level run.
#pragma once

#include <string>

#include "engine/core/Scene.h"

namespace game {

class LevelScene {
 public:
  static constexpr const char* NAME = "01_01";
  // The layer obstacles are on, named at registration when no layer has the name yet.
  static constexpr int OBSTACLE_LAYER_SLOT = 8;

  // Registers the builder and names the obstacle layer.
  static void Register();
  // Empty when the content loads; otherwise the reason, naming file and field. The runner
  // refuses to start on bad content.
  static std::string CheckContent();
  static void Build(engine::Scene& scene);
  static int ObstacleLayer();
};

}  // namespace game
