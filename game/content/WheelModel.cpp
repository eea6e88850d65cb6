/*
 * Moves the model to its wheel collider's world pose each LateUpdate; without a wheel, it stays
 * put.
 */
#include "game/content/WheelModel.h"

#include "engine/core/Transform.h"
#include "engine/physics/WheelCollider.h"

namespace game {

void WheelModel::LateUpdate() {
  if (!Wheel) return;
  auto pose = Wheel->WorldPose();
  GetTransform().SetPositionAndRotation(pose.Position, pose.Rotation);
}

}  // namespace game
