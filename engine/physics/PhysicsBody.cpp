#include "engine/physics/PhysicsBody.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastVehicle.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

PhysicsBody::PhysicsBody(BodyKind kind, Rigidbody* owner, Rigidbody* attached)
    : Kind(kind), Owner(owner), Attached(attached) {}

PhysicsBody::~PhysicsBody() = default;

Collider* PhysicsBody::ColliderAt(int childIndex) const {
  if (!IsRigidbody() || !RootShape) return Colliders.empty() ? nullptr : Colliders.front();
  if (childIndex < 0 || childIndex >= static_cast<int>(Colliders.size())) return nullptr;
  return Colliders[static_cast<size_t>(childIndex)];
}

GameObject& PhysicsBody::FollowedObject() const {
  return Owner ? Owner->GetGameObject() : Colliders.front()->GetGameObject();
}

int PhysicsBody::FilterGroup() const {
  switch (Kind) {
    case BodyKind::Dynamic: return BodyGroup::DYNAMIC;
    case BodyKind::Kinematic: return BodyGroup::KINEMATIC;
    case BodyKind::Static: return BodyGroup::STATIC;
    case BodyKind::Trigger: return BodyGroup::TRIGGER;
  }
  return BodyGroup::STATIC;
}

int PhysicsBody::FilterMask() const {
  using namespace BodyGroup;
  switch (Kind) {
    case BodyKind::Dynamic: return DYNAMIC | KINEMATIC | STATIC | TRIGGER;
    case BodyKind::Kinematic: return DYNAMIC | TRIGGER;
    case BodyKind::Static: return DYNAMIC | TRIGGER;
    case BodyKind::Trigger: return DYNAMIC | KINEMATIC | STATIC;
  }
  return DYNAMIC;
}

btTransform PhysicsBody::BulletPose(glm::vec3 position, glm::quat rotation) const {
  return ToBullet(position + rotation * Offset, rotation);
}

btVector3 PhysicsBody::ImpactVelocityAt(const btVector3& point) const {
  if (!Object) return {0, 0, 0};
  if (Kind != BodyKind::Dynamic) return Object->getVelocityInLocalPoint(point - Object->getCenterOfMassPosition());
  return VelocityBefore + AngularVelocityBefore.cross(point - Object->getCenterOfMassPosition());
}

}  // namespace engine
