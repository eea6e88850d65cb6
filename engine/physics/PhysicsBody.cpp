/*
 * Ties a Bullet body to its components: which collider a hit means, what it may collide with, and
 * how poses and velocities convert between object and centre of mass.
 */
#include "engine/physics/PhysicsBody.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

PhysicsBody::PhysicsBody(BodyKind kind, Rigidbody* owner, Rigidbody* attached)
    : Kind(kind), Owner(owner), Attached(attached) {}

PhysicsBody::~PhysicsBody() = default;

Collider* PhysicsBody::ColliderAt(int childIndex) const {
  // A lone shape has no child index to go by, and for a mesh the number is not a collider's, so
  // the one collider answers.
  if (!IsRigidbody() || !rootShape) return Colliders.empty() ? nullptr : Colliders.front();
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

// Bullet pairs two bodies only if each one's mask holds the other's group, so a change here has to
// be made on both sides.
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
  // With an offset of (0, 1, 0) and a quarter turn about z, an object at x = 5 has its Bullet
  // frame at x = 4.
  return ToBullet(position + rotation * Offset, rotation);
}

btVector3 PhysicsBody::ImpactVelocityAt(const btVector3& point) const {
  if (!bulletBody) return {0, 0, 0};
  btVector3 lever = point - bulletBody->getCenterOfMassPosition();
  if (Kind != BodyKind::Dynamic) return bulletBody->getVelocityInLocalPoint(lever);
  // By the time contacts are read the solver has already stopped or bounced the body, hence the
  // velocities saved before the step.
  return VelocityBefore + AngularVelocityBefore.cross(lever);
}

// Without `root` there must be at least one part.
btRigidBody& PhysicsBody::SetShape(std::unique_ptr<btCollisionShape> root, std::vector<BuiltShape> parts, float mass) {
  btCollisionShape* shape = root ? root.get() : parts.front().Shape.get();
  if (!bulletBody) bulletBody = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape));
  else bulletBody->setCollisionShape(shape);
  rootShape = std::move(root);
  shapes = std::move(parts);
  return *bulletBody;
}

}  // namespace engine
