// An obstacle that drives along a track spline and stops for good when another obstacle is
// close ahead of it; the shield makes it stop and fall.
#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "game/objects/ObstacleUnit.h"

namespace engine {
class SplineFollower;
}  // namespace engine

namespace game {

class SplineObstacleUnit : public ObstacleUnit {
 public:
  // Units the look-ahead ray reaches, from this far above the obstacle's origin.
  static constexpr float LOOK_AHEAD_DISTANCE = 7.0f;
  static constexpr float LOOK_AHEAD_HEIGHT = 1.0f;

  // Drives the obstacle; may be absent. Scene data: spline, start percent, speed.
  engine::Ref<engine::SplineFollower> Follower;

  void DisableObstacleUnit(bool ignoreOther) override;
  // Layers the look-ahead ray sees; computed when enabled.
  uint32_t LayerMask() const { return layer; }

  void OnEnable() override;
  void Update() override;

 private:
  uint32_t layer = 0;
};

}  // namespace game
