// One object of the Bullet world and the components it stands for: a rigid body with the
// compound of its colliders, or a single static or trigger collider. Internal to the physics
// folder.
#pragma once

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/ShapeBuilder.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

enum class BodyKind { Dynamic, Kinematic, Static, Trigger };

// Collision filter groups: statics and triggers never pair with their own kind, and kinematic
// bodies do not pair with static geometry; everything pairs with dynamic bodies.
namespace BodyGroup {
constexpr int DYNAMIC = 1 << 6;
constexpr int KINEMATIC = 1 << 7;
constexpr int STATIC = 1 << 8;
constexpr int TRIGGER = 1 << 9;
}  // namespace BodyGroup

class PhysicsBody {
 public:
  PhysicsBody(BodyKind kind, Rigidbody* owner, Rigidbody* attached);
  ~PhysicsBody();

  bool IsRigidbody() const { return Owner != nullptr; }
  // The collider a contact or ray hit refers to, from Bullet's child index; nullptr when that
  // collider has left.
  Collider* ColliderAt(int childIndex) const;
  // The object whose transform this body follows.
  GameObject& FollowedObject() const;
  int FilterGroup() const;
  int FilterMask() const;
  // The Bullet pose for an object pose.
  btTransform BulletPose(glm::vec3 position, glm::quat rotation) const;
  // Velocity of a world point moving with the body at the start of the last step (moved
  // kinematic objects: during it).
  btVector3 ImpactVelocityAt(const btVector3& point) const;

  // The Bullet body; null until the body is built, and for a collider without a usable shape.
  btRigidBody* BulletBody() const { return bulletBody.get(); }
  // Gives the body its shape: the compound `root` or, without one, the single part. The first
  // time it makes the Bullet body, of `mass` kilograms. The shapes replaced go only now that
  // Bullet no longer refers to them.
  btRigidBody& SetShape(std::unique_ptr<btCollisionShape> root, std::vector<BuiltShape> parts, float mass);

  BodyKind Kind;
  Rigidbody* Owner;     // the rigid body of a Dynamic or Kinematic body; nullptr otherwise
  Rigidbody* Attached;  // the body this moves with, for reports; Owner for rigid bodies
  std::vector<Collider*> Colliders;  // by child index; nullptr where a collider has left
  // Offset of the Bullet frame from the followed object's origin, along the object's axes.
  glm::vec3 Offset{0.0f};
  // The followed object's pose when it was last brought into or out of Bullet.
  glm::vec3 SyncedPosition{0.0f};
  glm::quat SyncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
  // The followed object's pose before the last step, for drawing between steps.
  glm::vec3 PreviousPosition{0.0f};
  glm::quat PreviousRotation{1.0f, 0.0f, 0.0f, 0.0f};
  // A dynamic body's velocities at the start of the last step, for the impact velocity of
  // contacts the step found.
  btVector3 VelocityBefore{0, 0, 0};
  btVector3 AngularVelocityBefore{0, 0, 0};
  bool InWorld = false;
  bool NeedsRebuild = true;
  int Depth = 0;  // of the followed object in the tree; parents write back first

 private:
  std::vector<BuiltShape> shapes;
  // The compound of a rigid body's colliders, or a placeholder without any; null when the
  // body's one collider sits at its centre of mass and serves as the shape itself.
  std::unique_ptr<btCollisionShape> rootShape;
  std::unique_ptr<btRigidBody> bulletBody;  // declared last: it goes before the shapes it uses
};

}  // namespace engine
