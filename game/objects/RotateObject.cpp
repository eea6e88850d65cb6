// The spin about the vertical axis.
#include "game/objects/RotateObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

void RotateObject::OnEnable() { angle = engine::EulerAngles(GetTransform().LocalRotation()).y; }

void RotateObject::Update() {
  angle += RotationSpeed * engine::Time::DeltaTime();
  GetTransform().SetLocalRotation(engine::Euler(0.0f, angle, 0.0f));
}

}  // namespace game
