#include "engine/camera/FollowCamera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Share of the remaining way covered in `seconds` with time constant `damping`.
float Blend(float damping, float seconds) { return damping > 0.0f ? 1.0f - std::exp(-seconds / damping) : 1.0f; }

}  // namespace

void FollowCamera::LateUpdate() {
  if (!follow) return;
  float dt = Time::DeltaTime();
  Transform& t = GetTransform();
  glm::vec3 position = glm::mix(t.Position(), DesiredPosition(), Blend(PositionDamping, dt));
  t.SetPosition(position);
  glm::quat rotation;
  if (DesiredRotation(position, rotation)) t.SetRotation(glm::slerp(t.Rotation(), rotation, Blend(RotationDamping, dt)));
}

void FollowCamera::Snap() {
  if (!follow) return;
  Transform& t = GetTransform();
  glm::vec3 position = DesiredPosition();
  t.SetPosition(position);
  glm::quat rotation;
  if (DesiredRotation(position, rotation)) t.SetRotation(rotation);
}

glm::vec3 FollowCamera::DesiredPosition() const {
  Transform& target = *follow;
  switch (Binding) {
    case FollowBinding::World: return target.Position() + BodyOffset;
    case FollowBinding::Target: return target.Position() + target.Rotation() * BodyOffset;
    case FollowBinding::TargetYaw: break;
  }
  glm::vec3 heading = target.Forward();
  heading.y = 0.0f;
  if (glm::dot(heading, heading) < 1e-8f) return target.Position() + BodyOffset;
  return target.Position() + LookRotation(heading) * BodyOffset;
}

bool FollowCamera::DesiredRotation(glm::vec3 position, glm::quat& rotation) const {
  if (!lookAt) return false;
  glm::vec3 aim = lookAt->Position() + lookAt->Rotation() * LookAtOffset - position;
  if (glm::dot(aim, aim) < 1e-10f) return false;
  rotation = LookRotation(aim);
  return true;
}

}  // namespace engine
