// Builds one level pattern as a tree under its root: the road (a track spline, the drawn
// ground and its colliders), the obstacles, the key that runs along the road, the level-end
// trigger across the road's end with its finish gate, warning signs before bumps, the
// scenery and the pattern's ambient and fog colours. The root is left inactive; the level
// progression shows the pattern of the player's level. A pattern that a load does not show
// is built as its root alone (its road as a spline): the level progression counts and
// chooses among every pattern, but only the shown one needs meshes and bodies.
#pragma once

#include "engine/core/Ref.h"
#include "game/content/PatternContent.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class PatternData;
class UnitKey;

class PatternBuilder {
 public:
  // Metres before the road's last point where the level-end trigger stands, and its depth.
  static constexpr float END_BEFORE = 3.0f;
  static constexpr float END_DEPTH = 3.0f;
  static constexpr float END_HEIGHT = 6.0f;
  static constexpr float KEY_HEIGHT = 1.2f;  // of the key's centre above the road
  static constexpr float KEY_RADIUS = 1.3f;  // of its trigger
  static constexpr float KEY_SPIN = 120.0f;  // degrees per second the key's model turns
  static constexpr float SIGN_BEFORE = 6.0f;  // metres before a bump where its signs stand

  struct Built {
    engine::Ref<PatternData> Data;
    engine::Ref<UnitKey> Key;
  };

  static Built Build(const PatternContent& content, int index, int obstacleLayer);
  // The inactive root with its spline and its PatternData, nothing below it.
  static engine::Ref<PatternData> BuildRoot(const PatternContent& content, int index);
};

}  // namespace game
