// The spin of a wheel model.
#include "game/vehicle/WheelRotate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

void WheelRotate::Update() {
  angle += RotationSpeed * engine::Time::DeltaTime();
  GetTransform().SetLocalRotation(engine::Euler(angle, 0.0f, 0.0f));
}

}  // namespace game
