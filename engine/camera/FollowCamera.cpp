/*
 * Works out where the camera should be from the drawn poses of its targets, then eases the
 * transform towards it. Position is settled first, because the rotation is aimed from the place
 * the camera has just reached. Snap takes the same two steps without easing.
 */
#include "engine/camera/FollowCamera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Share of the remaining way covered in `seconds` with time constant `damping`.
float Blend(float damping, float seconds) { return damping > 0.0f ? 1.0f - std::exp(-seconds / damping) : 1.0f; }

struct Pose {
  glm::vec3 Position;
  glm::quat Rotation;
};

// Where the target is drawn: carried along with the interpolated pose of the body it rides on.
Pose DrawnPose(const Transform& target) {
  Ref<Rigidbody> body = target.GetGameObject().GetComponentInParent<Rigidbody>();
  if (!body) return {target.Position(), target.Rotation()};
  Transform& carrier = body->GetTransform();
  glm::quat toLocal = glm::inverse(carrier.Rotation());
  glm::quat rotation = body->InterpolatedRotation();
  // Takes the target's offset into the body's own axes and reapplies it at the interpolated pose:
  // a target 2 units up the body's y axis stays 2 units up it as drawn.
  return {body->InterpolatedPosition() + rotation * (toLocal * (target.Position() - carrier.Position())),
          glm::normalize(rotation * toLocal * target.Rotation())};
}

}  // namespace

void FollowCamera::LateUpdate() {
  if (!follow) return;
  float dt = Time::DeltaTime();
  Transform& t = GetTransform();
  // With damping 0.3 and a 0.1 s frame the share is 1 - exp(-1/3), about 0.28; a zero frame time
  // gives 0, so a damped camera holds still.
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
  Pose target = DrawnPose(*follow);
  switch (Binding) {
    case FollowBinding::World: return target.Position + BodyOffset;
    case FollowBinding::Target: return target.Position + target.Rotation * BodyOffset;
    case FollowBinding::TargetYaw: break;
  }
  glm::vec3 heading = target.Rotation * glm::vec3(0, 0, 1);
  heading.y = 0.0f;
  // A target facing straight up or down has no heading to turn by, so the offset falls back to
  // world axes.
  if (glm::dot(heading, heading) < 1e-8f) return target.Position + BodyOffset;
  return target.Position + LookRotation(heading) * BodyOffset;
}

bool FollowCamera::DesiredRotation(glm::vec3 position, glm::quat& rotation) const {
  if (!lookAt) return false;
  Pose target = DrawnPose(*lookAt);
  glm::vec3 aim = target.Position + target.Rotation * LookAtOffset - position;
  // With the camera on the aimed point there is no direction; `rotation` stays unset, so callers
  // must check the result.
  if (glm::dot(aim, aim) < 1e-10f) return false;
  rotation = LookRotation(aim);
  return true;
}

}  // namespace engine
