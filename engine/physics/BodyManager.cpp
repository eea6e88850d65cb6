/*
 * Keeps one PhysicsBody for each Rigidbody, and one for each collider that stands alone because it
 * is a trigger, a mesh or has no Rigidbody above it, and carries poses between the scene and
 * Bullet. Add, Remove and Changed set `dirty`; Rebuild then finds each collider its body, builds
 * what needs building and orders the bodies for writing back. SyncAll takes moved objects to
 * Bullet, RememberPoses saves the synced state, and WriteBack brings simulated poses to the
 * objects. Bodies and components point at each other, so dropping a body must clear both sides.
 */
#include "engine/physics/BodyManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/JointManager.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/VehicleManager.h"

namespace engine {

namespace {

// A kinematic or static collider moved further than this in one step jumped there: it gets
// no velocity from the move, so it does not fling what it lands on.
constexpr float TELEPORT_DISTANCE = 2.0f;

// A root has depth 0. WriteBack's order sorts by this number.
int DepthOf(const GameObject& object) {
  int depth = 0;
  for (Transform* t = object.GetTransform().Parent(); t; t = t->Parent()) ++depth;
  return depth;
}

bool IsMesh(const ColliderShape& shape) { return shape.Type == ColliderShape::Kind::Mesh; }

}  // namespace

BodyManager::~BodyManager() {
  for (auto& body : bodies) {
    if (body->InWorld) world.Remove(*body->BulletBody());
    // The components may outlive the manager, so they must not keep pointers to its bodies. A
    // collider entry can be null after Detach.
    if (body->Owner) body->Owner->body.Set(nullptr);
    for (Collider* c : body->Colliders)
      if (c) c->body.Set(nullptr);
  }
}

void BodyManager::Add(Rigidbody& body) {
  // Adding the same body twice leaves one entry.
  if (std::find(rigidbodies.begin(), rigidbodies.end(), &body) == rigidbodies.end()) rigidbodies.push_back(&body);
  dirty = true;
}

void BodyManager::Remove(Rigidbody& body) {
  std::erase(rigidbodies, &body);
  // This also unlinks the body's colliders. They stay registered, so the next Rebuild finds them a
  // new home.
  if (PhysicsBody* b = body.body.Get()) DestroyBody(*b);
  // Triggers that moved with it are placed again before the next step or query.
  for (auto& other : bodies)
    if (other->Attached == &body) other->Attached = nullptr;
  dirty = true;
}

void BodyManager::Add(Collider& collider) {
  if (std::find(colliders.begin(), colliders.end(), &collider) == colliders.end()) colliders.push_back(&collider);
  dirty = true;
}

void BodyManager::Remove(Collider& collider) {
  std::erase(colliders, &collider);
  Detach(collider);
  dirty = true;
}

void BodyManager::Changed(Rigidbody& body) {
  // Without a body there is nothing to mark, since Rebuild creates and builds one anyway.
  if (PhysicsBody* b = body.body.Get()) b->NeedsRebuild = true;
  dirty = true;
}

void BodyManager::Changed(Collider& collider) {
  // Place leaves a collider alone when its kind and owner are unchanged, so it is detached here to
  // have its shape built anew.
  Detach(collider);
  dirty = true;
}

// Finds the nearest Rigidbody on this object or above it that already has a PhysicsBody; one
// without is passed over and the search goes on upwards.
Rigidbody* BodyManager::OwnerOf(const Component& component) {
  for (Transform* t = &component.GetTransform(); t; t = t->Parent())
    for (auto& c : t->GetGameObject().Components())
      if (auto* body = dynamic_cast<Rigidbody*>(c.get()); body && body->body) return body;
  return nullptr;
}

void BodyManager::Rebuild() {
  // Rigidbodies get their bodies before any collider is placed, because OwnerOf ignores those
  // without one and their colliders would end up standing alone.
  for (Rigidbody* rb : rigidbodies) {
    BodyKind kind = rb->kinematic ? BodyKind::Kinematic : BodyKind::Dynamic;
    if (!rb->body) {
      bodies.push_back(std::make_unique<PhysicsBody>(kind, rb, rb));
      rb->body.Set(bodies.back().get());
    }
    if (rb->body->Kind != kind) {
      rb->body->Kind = kind;
      rb->body->NeedsRebuild = true;
    }
  }
  // A copy, so the loop does not depend on the list staying unchanged while colliders are placed.
  auto snapshot = colliders;
  for (Collider* c : snapshot) Place(*c);
  // Runs after all colliders are placed, so a body that gained several is built once with all of
  // them.
  for (size_t i = 0; i < bodies.size(); ++i)
    if (bodies[i]->IsRigidbody() && bodies[i]->NeedsRebuild) RebuildBody(*bodies[i]);
  writeOrder.clear();
  for (auto& body : bodies)
    if (body->IsRigidbody()) writeOrder.push_back(body.get());
  // Depth is set while a body is built, so the sort must come last. Bodies of equal depth keep
  // their order of creation.
  std::stable_sort(writeOrder.begin(), writeOrder.end(),
                   [](const PhysicsBody* a, const PhysicsBody* b) { return a->Depth < b->Depth; });
}

void BodyManager::SyncAll() {
  // Every body's pose was taken from its object, or given to it, at the last pass or later;
  // only a body whose transform, or one above it, changed since can have moved.
  uint64_t now = Transform::Clock();
  // The clock ticks at any transform's change, so an equal reading means that nothing moved.
  if (now == syncedAt) return;
  for (auto& body : bodies)
    if (body->InWorld && body->FollowedObject().GetTransform().ChangedSince(syncedAt)) Sync(*body);
  syncedAt = now;
}

void BodyManager::Sync(PhysicsBody& body) {
  Transform& t = body.FollowedObject().GetTransform();
  glm::vec3 position = t.Position();
  glm::quat rotation = t.Rotation();
  // Poses written by WriteBack tick the clock as well and come through here. They equal the stored
  // ones exactly and must not be taken for moves by game code, which would wake the body.
  if (position == body.SyncedPosition && rotation == body.SyncedRotation) return;
  btRigidBody& object = *body.BulletBody();
  btTransform pose = body.BulletPose(position, rotation);
  // A move of 0.1 in one pass counts as motion, one of 2.5 as a jump.
  bool jump = glm::distance(position, body.SyncedPosition) > TELEPORT_DISTANCE;
  object.setWorldTransform(pose);
  // Kinematic objects keep their previous pose as the start of the move, so that Bullet
  // gives them the velocity of it; anything else arrives at rest where it was put.
  if (body.Kind == BodyKind::Dynamic || jump || object.isStaticObject()) object.setInterpolationWorldTransform(pose);
  if (body.Kind == BodyKind::Dynamic) {
    // A sleeping body would otherwise stay where it was put, even in mid-air.
    object.activate(true);
    // The earlier pose moves along, so the relocation does not look like travel.
    body.PreviousPosition = position;
    body.PreviousRotation = rotation;
  }
  if (body.IsRigidbody()) joints.WakeJointed(body);
  world.UpdateBounds(object);
  body.SyncedPosition = position;
  body.SyncedRotation = rotation;
}

void BodyManager::RememberPoses() {
  for (auto& body : bodies)
    if (body->InWorld) {
      // Takes the synced pose as the start of the step, so objects moved by game code must have
      // been synced first. The velocities are kept because the step changes them.
      body->PreviousPosition = body->SyncedPosition;
      body->PreviousRotation = body->SyncedRotation;
      body->VelocityBefore = body->BulletBody()->getLinearVelocity();
      body->AngularVelocityBefore = body->BulletBody()->getAngularVelocity();
    }
}

void BodyManager::WriteBack() {
  // Parents first: a child body placed after its parent moved lands where Bullet has it.
  for (PhysicsBody* body : writeOrder) {
    // Kinematic bodies follow their objects and have nothing to give back.
    if (body->Kind != BodyKind::Dynamic || !body->InWorld) continue;
    const btTransform& pose = body->BulletBody()->getWorldTransform();
    glm::quat rotation = glm::normalize(ToGlm(pose.getRotation()));
    // Bullet's origin is the centre of mass. With an offset of (0, 1, 0), no rotation and Bullet
    // at height 5, the object belongs at height 4.
    glm::vec3 position = ToGlm(pose.getOrigin()) - rotation * body->Offset;
    Transform& t = body->Owner->GetTransform();
    t.SetPositionAndRotation(position, rotation);
    // Read back from the transform, not copied from above: the way through the parent's space can
    // round differently, and Sync compares exactly.
    body->SyncedPosition = t.Position();
    body->SyncedRotation = t.Rotation();
  }
}

// Decides which body a collider belongs to. A trigger gets its own body, attached to the Rigidbody
// above if there is one; a mesh gets its own with no attachment, even under a Rigidbody; any other
// collider joins its owner's body or, without an owner, gets a static one.
void BodyManager::Place(Collider& collider) {
  ColliderShape shape = collider.Describe();
  bool mesh = IsMesh(shape);
  Rigidbody* owner = OwnerOf(collider);
  bool standalone = collider.trigger || mesh || !owner;
  BodyKind kind = collider.trigger ? BodyKind::Trigger : BodyKind::Static;
  Rigidbody* attached = mesh ? nullptr : owner;
  if (PhysicsBody* current = collider.body.Get()) {
    bool same = standalone ? !current->IsRigidbody() && current->Kind == kind && current->Attached == attached
                           : current->Owner == owner;
    // Most of the saving in a Rebuild lies here: a collider already in the right place costs no
    // new shape or body.
    if (same) return;
    Detach(collider);
  }
  if (standalone) {
    CreateStandalone(collider, kind, attached);
    return;
  }
  PhysicsBody& body = *owner->body.Get();
  body.Colliders.push_back(&collider);
  // Only marked here; Rebuild makes the shape once the other colliders have joined.
  body.NeedsRebuild = true;
  collider.body.Set(&body);
}

void BodyManager::CreateStandalone(Collider& collider, BodyKind kind, Rigidbody* attached) {
  bodies.push_back(std::make_unique<PhysicsBody>(kind, nullptr, attached));
  PhysicsBody& body = *bodies.back();
  body.Colliders = {&collider};
  collider.body.Set(&body);
  Transform& t = collider.GetTransform();
  glm::vec3 scale = t.LossyScale();
  ColliderShape description = collider.Describe();
  BuiltShape shape = ShapeBuilder::Build(description, scale);
  if (!shape.Shape) {
    Log::Warning("The collider of " + collider.Name() + " has no usable shape and takes no part in physics",
                 &collider);
    // The body stays linked but outside the world, so later rebuilds find the collider placed and
    // neither try again nor repeat the warning until it is changed.
    return;
  }
  // The body's origin is the collider's scaled centre, so the object's position differs from
  // Bullet's by this offset.
  body.Offset = collider.center * scale;
  std::vector<BuiltShape> parts;
  parts.push_back(std::move(shape));
  btRigidBody& object = body.SetShape(nullptr, std::move(parts), 0.0f);
  object.setFriction(collider.friction);
  object.setRestitution(collider.bounciness);
  bool mesh = IsMesh(description);
  int flags = object.getCollisionFlags();
  if (kind == BodyKind::Trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  // Primitives without a body are kinematic to Bullet, so that a moved one pushes with the
  // velocity of its move and never falls asleep beside a trigger; meshes stay truly static.
  if (!mesh) flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
  object.setCollisionFlags(flags);
  if (!mesh) object.forceActivationState(DISABLE_DEACTIVATION);
  body.SyncedPosition = t.Position();
  body.SyncedRotation = t.Rotation();
  btTransform pose = body.BulletPose(body.SyncedPosition, body.SyncedRotation);
  object.setWorldTransform(pose);
  // Both poses start equal, otherwise Bullet would read the first placement as a move and derive a
  // velocity from it.
  object.setInterpolationWorldTransform(pose);
  body.Depth = DepthOf(collider.GetGameObject());
  AddToWorld(body);
}

void BodyManager::RebuildBody(PhysicsBody& body) {
  Rigidbody& rb = *body.Owner;
  // Joints go first, because they are tied to the Bullet body about to be replaced.
  joints.DetachFrom(body);
  // The pending velocities serve a body that Bullet does not have yet. An existing one keeps its
  // present motion across the rebuild, so changing a collider does not stop it.
  glm::vec3 linear = rb.pendingVelocity, angular = rb.pendingAngularVelocity;
  if (btRigidBody* object = body.BulletBody()) {
    linear = ToGlm(object->getLinearVelocity());
    angular = ToGlm(object->getAngularVelocity());
  }
  rb.pendingVelocity = rb.pendingAngularVelocity = glm::vec3(0.0f);
  if (body.InWorld) {
    // Bodies asleep against this one would not notice that it left, so they are woken while it is
    // still in the world.
    world.WakeNeighbours(*body.BulletBody());
    world.Remove(*body.BulletBody());
  }
  body.InWorld = false;
  // Removes the gaps left by Detach before BuildBodyShape goes through the list without null
  // checks.
  std::erase(body.Colliders, nullptr);
  BuildBodyShape(body);
  PlaceBody(body, linear, angular);
  AddToWorld(body);
}

// Gathers the colliders in the frame of the Rigidbody's object, finds the centre of mass and
// shifts the shapes so that it becomes Bullet's origin. Scale is built into the shapes and the
// offsets, so the frame itself has only position and rotation.
void BodyManager::BuildBodyShape(PhysicsBody& body) {
  Rigidbody& rb = *body.Owner;
  Transform& t = rb.GetTransform();
  glm::vec3 origin = t.Position();
  glm::quat toLocal = glm::inverse(t.Rotation());
  std::vector<BuiltShape> shapes;
  std::vector<btTransform> poses;
  float volume = 0.0f, friction = 0.0f, bounciness = 0.0f;
  glm::vec3 weighted(0.0f);
  for (Collider* c : body.Colliders) {
    Transform& ct = c->GetTransform();
    glm::vec3 scale = ct.LossyScale();
    // The collider's centre in world space, taken relative to the object and turned into its axes;
    // the result is still in world units.
    glm::vec3 local = toLocal * (ct.Position() + ct.Rotation() * (c->center * scale) - origin);
    shapes.push_back(ShapeBuilder::Build(c->Describe(), scale));
    poses.push_back(ToBullet(local, glm::normalize(toLocal * ct.Rotation())));
    volume += shapes.back().Volume;
    weighted += local * shapes.back().Volume;
    friction += c->friction;
    bounciness += c->bounciness;
  }
  // A custom centre wins, then the average weighted by volume, then the object's origin. Volumes 1
  // at x = 0 and 3 at x = 4 give 12 / 4 = 3.
  glm::vec3 com = rb.customCenterOfMass ? rb.centerOfMass : volume > 0.0f ? weighted / volume : glm::vec3(0.0f);
  body.Offset = com;
  std::unique_ptr<btCollisionShape> root;
  if (body.Colliders.empty()) {
    root = std::make_unique<btEmptyShape>();
  } else if (shapes.size() == 1 && (poses[0].getOrigin() - ToBullet(com)).length2() < 1e-12f &&
             poses[0].getRotation().angleShortestPath(btQuaternion::getIdentity()) < 1e-6f) {
    // One collider at the centre of mass: no compound, so Bullet pairs the primitive directly.
  } else {
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(shapes.size()));
    for (size_t i = 0; i < shapes.size(); ++i) {
      poses[i].setOrigin(poses[i].getOrigin() - ToBullet(com));
      // A Bullet compound does not own its children, so the parts are handed to SetShape together
      // with it. They are added in the order of the collider list.
      compound->addChildShape(poses[i], shapes[i].Shape.get());
    }
    root = std::move(compound);
  }
  // Friction and bounciness are plain averages over the colliders; at least 1 keeps an empty body
  // from dividing by zero.
  float count = static_cast<float>(std::max<size_t>(body.Colliders.size(), 1));
  btRigidBody& object = body.SetShape(std::move(root), std::move(shapes), rb.mass);
  object.setFriction(body.Colliders.empty() ? 0.6f : friction / count);
  object.setRestitution(bounciness / count);
}

// Gives a freshly built body its kind, mass, pose and velocity. It must run before AddToWorld,
// after BuildBodyShape has set the shape and offset that the inertia and pose depend on.
void BodyManager::PlaceBody(PhysicsBody& body, glm::vec3 linear, glm::vec3 angular) {
  btRigidBody& object = *body.BulletBody();
  int flags = object.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (body.Kind == BodyKind::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  object.setCollisionFlags(flags);
  ApplyMass(body);
  // A kinematic body must not fall asleep, since its object can be moved at any time.
  object.forceActivationState(body.Kind == BodyKind::Kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  object.setDeactivationTime(0);
  Transform& t = body.Owner->GetTransform();
  body.SyncedPosition = body.PreviousPosition = t.Position();
  body.SyncedRotation = body.PreviousRotation = t.Rotation();
  btTransform pose = body.BulletPose(body.SyncedPosition, body.SyncedRotation);
  object.setWorldTransform(pose);
  object.setInterpolationWorldTransform(pose);
  bool dynamic = body.Kind == BodyKind::Dynamic;
  // A kinematic body starts at rest and takes its velocity from the moves of its object.
  object.setLinearVelocity(dynamic ? ToBullet(linear) : btVector3(0, 0, 0));
  object.setAngularVelocity(dynamic ? ToBullet(angular) : btVector3(0, 0, 0));
  // The interpolation state must match the new motion, or Bullet would go on from its old values.
  object.setInterpolationLinearVelocity(object.getLinearVelocity());
  object.setInterpolationAngularVelocity(object.getAngularVelocity());
  body.Depth = DepthOf(body.Owner->GetGameObject());
}

void BodyManager::ApplyMass(PhysicsBody& body) const {
  btRigidBody& object = *body.BulletBody();
  if (body.Kind == BodyKind::Kinematic) {
    // Bullet treats zero mass as immovable by forces.
    object.setMassProps(0, btVector3(0, 0, 0));
  } else {
    float mass = body.Owner->mass;
    // An empty shape has no inertia to compute, so the body turns like a solid cube with sides of
    // 1, whose inertia is mass / 6 about each axis.
    btVector3 inertia(mass / 6.0f, mass / 6.0f, mass / 6.0f);
    if (!body.Colliders.empty()) object.getCollisionShape()->calculateLocalInertia(mass, inertia);
    object.setMassProps(mass, inertia);
  }
  object.updateInertiaTensor();
}

void BodyManager::ApplySettings(PhysicsBody& body) const {
  btRigidBody* object = body.BulletBody();
  if (!object || !body.Owner) return;
  Rigidbody& rb = *body.Owner;
  // Bullet scales velocity by (1 - damping) to the power of the time step, so this form makes it
  // decay as exp(-drag * time). Drag 0 gives 0, drag 1 about 0.63, and negative drag counts as 0.
  auto damping = [](float drag) { return std::clamp(1.0f - std::exp(-std::max(drag, 0.0f)), 0.0f, 1.0f); };
  object->setDamping(damping(rb.drag), damping(rb.angularDrag));
  int flags = object->getFlags();
  // The flag keeps Bullet from assigning the world's gravity itself; the vector set next replaces
  // what the body already had.
  object->setFlags(rb.useGravity ? flags & ~BT_DISABLE_WORLD_GRAVITY : flags | BT_DISABLE_WORLD_GRAVITY);
  object->setGravity(rb.useGravity && body.Kind == BodyKind::Dynamic ? ToBullet(world.Gravity()) : btVector3(0, 0, 0));
}

void BodyManager::ApplyAllSettings() {
  for (auto& body : bodies)
    if (body->InWorld) ApplySettings(*body);
}

void BodyManager::AddToWorld(PhysicsBody& body) {
  btRigidBody& object = *body.BulletBody();
  // Leads from a Bullet object back to its PhysicsBody, so it is set before the object enters the
  // world.
  object.setUserPointer(&body);
  world.Add(object, body.FilterGroup(), body.FilterMask());
  body.InWorld = true;
  body.NeedsRebuild = false;
  ApplySettings(body);
}

void BodyManager::Detach(Collider& collider) {
  PhysicsBody* body = collider.body.Get();
  collider.body.Set(nullptr);
  if (!body) return;
  // A standalone body exists for its one collider and goes with it.
  if (!body->IsRigidbody()) {
    DestroyBody(*body);
    return;
  }
  // The entry is emptied, not erased, so the other colliders keep their places, which match the
  // compound's children until the rebuild.
  std::replace(body->Colliders.begin(), body->Colliders.end(), &collider, static_cast<Collider*>(nullptr));
  body->NeedsRebuild = true;
  dirty = true;
}

void BodyManager::DestroyBody(PhysicsBody& body) {
  // Joints and vehicles let go first, while the Bullet body still exists.
  joints.DetachFrom(body);
  vehicles.Forget(body);
  for (Collider* c : body.Colliders)
    if (c && c->body.Get() == &body) c->body.Set(nullptr);
  if (body.Owner && body.Owner->body.Get() == &body) body.Owner->body.Set(nullptr);
  if (body.InWorld) {
    world.WakeNeighbours(*body.BulletBody());
    world.Remove(*body.BulletBody());
  }
  // This list holds plain pointers, so the entry must go before the body is freed.
  std::erase(writeOrder, &body);
  // Frees the body: the reference passed in is dead from here on, and callers looping over
  // `bodies` would lose their place.
  std::erase_if(bodies, [&body](auto& b) { return b.get() == &body; });
  dirty = true;
}

}  // namespace engine
