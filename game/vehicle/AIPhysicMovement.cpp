// Constant forward velocity and the periodic jump back.
#include "game/vehicle/AIPhysicMovement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void AIPhysicMovement::OnEnable() { startPos = GetTransform().Position(); }

void AIPhysicMovement::FixedUpdate() {
  Body->SetVelocity(GetTransform().Forward() * MoveSpeed * SPEED_STEP);
  timer += engine::Time::DeltaTime();
  if (timer < TimeNeed) return;
  timer = 0.0f;
  GetTransform().SetPosition(startPos);
}

}  // namespace game
