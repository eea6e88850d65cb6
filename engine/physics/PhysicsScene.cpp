/*
 * Runs the Bullet world for the engine's components. Add, Remove and Changed mostly record what is
 * out of date; Prepare, called before each step and ray, copies moved transforms into Bullet and
 * rebuilds what is marked. Step then simulates, writes dynamic poses back to the transforms and
 * delivers new contacts. Components reach their physics objects through links that are cleared
 * when those objects go, while `bodies`, `wheels` and `joints` own the objects themselves.
 */
#include "engine/physics/PhysicsScene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Hierarchy.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/RaycastVehicle.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace engine {

namespace {

// A kinematic or static collider moved further than this in one step jumped there: it gets
// no velocity from the move, so it does not fling what it lands on.
constexpr float TELEPORT_DISTANCE = 2.0f;
constexpr float LONGEST_RAY = 100000.0f;
constexpr int SOLVER_ITERATIONS = 20;

// Surfaces combine by the mean of their values, not Bullet's product, so two surfaces of 0.6
// grip like 0.6.
btScalar MeanFriction(const btCollisionObject* a, const btCollisionObject* b) {
  // Bullet's product would turn 0.6 and 0.6 into 0.36; the mean keeps 0.6, and 0.2 with 0.8 gives
  // 0.5.
  return (a->getFriction() + b->getFriction()) * 0.5f;
}
btScalar MeanRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

int DepthOf(const GameObject& object) {
  int depth = 0;
  for (Transform* t = object.GetTransform().Parent(); t; t = t->Parent()) ++depth;
  return depth;
}

bool IsMesh(const ColliderShape& shape) { return shape.Type == ColliderShape::Kind::Mesh; }

// Finds the nearest collider on the wanted layers. Triggers are left out before any shape is
// tested; layers are judged per hit, because the colliders of one compound can sit on objects with
// different layers.
class LayerRay : public btCollisionWorld::ClosestRayResultCallback {
 public:
  LayerRay(const btVector3& from, const btVector3& to, uint32_t mask)
      : ClosestRayResultCallback(from, to), mask(mask) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return (proxy->m_collisionFilterGroup & BodyGroup::TRIGGER) == 0;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorld) override {
    auto* body = static_cast<PhysicsBody*>(result.m_collisionObject->getUserPointer());
    // For a compound Bullet puts the child index in the triangle field; a plain shape may come
    // without shape info and then counts as child 0.
    int index = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
    Collider* hit = body ? body->ColliderAt(index) : nullptr;
    // Returning the fraction unchanged makes Bullet go on as if nothing was hit, so a refused
    // collider does not hide one behind it.
    if (!hit || !hit->IsAlive()) return m_closestHitFraction;
    int layer = hit->GetGameObject().Layer();
    // The range is checked before the shift, which is undefined for a negative or too large layer.
    if (layer < 0 || layer >= Layers::COUNT || (mask & (1u << layer)) == 0) return m_closestHitFraction;
    HitCollider = hit;
    HitBody = body;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorld);
  }

  Collider* HitCollider = nullptr;
  PhysicsBody* HitBody = nullptr;

 private:
  uint32_t mask;
};

}  // namespace

PhysicsScene::PhysicsScene() {
  // These two callbacks are global in Bullet and so apply to each world in the process.
  gCalculateCombinedFrictionCallback = &MeanFriction;
  gCalculateCombinedRestitutionCallback = &MeanRestitution;
  World.setGravity(ToBullet(Gravity));
  World.getSolverInfo().m_numIterations = SOLVER_ITERATIONS;
  // Static geometry only moves when synced; its bounds are updated then.
  World.setForceUpdateAllAabbs(false);
  // The last argument asks for the call before the tick, so that the vehicles are updated ahead of
  // the solver in the same step.
  World.setInternalTickCallback(&PhysicsScene::BeforeTick, this, true);
}

void PhysicsScene::BeforeTick(btDynamicsWorld* world, btScalar step) {
  auto* scene = static_cast<PhysicsScene*>(world->getWorldUserInfo());
  for (auto& body : scene->bodies)
    if (body->Vehicle && body->InWorld) body->Vehicle->Update(*world, step);
}

// Constraints go first because they refer to the bodies. The links are cleared since components
// may outlive the scene.
PhysicsScene::~PhysicsScene() {
  for (auto& joint : joints) {
    RemoveConstraint(*joint);
    joint->Joint->state.Set(nullptr);
  }
  for (auto& wheel : wheels) wheel->Wheel->state.Set(nullptr);
  for (auto& body : bodies) {
    if (body->InWorld) World.removeRigidBody(body->Object.get());
    if (body->Owner) body->Owner->body.Set(nullptr);
    for (Collider* c : body->Colliders)
      if (c) c->body.Set(nullptr);
  }
}

// The order matters: Prepare may rebuild or move bodies, so the poses and velocities from before
// the step are saved after it. Transforms are written back before the contacts are delivered, so
// hooks see where the step ended.
void PhysicsScene::Step(float seconds) {
  Prepare();
  for (auto& body : bodies)
    if (body->InWorld) {
      body->PreviousPosition = body->SyncedPosition;
      body->PreviousRotation = body->SyncedRotation;
      body->VelocityBefore = body->Object->getLinearVelocity();
      body->AngularVelocityBefore = body->Object->getAngularVelocity();
    }
  // With 0 substeps Bullet takes a single step of exactly `seconds` and does no interpolation of
  // its own.
  World.stepSimulation(seconds, 0, seconds);
  ++Steps;
  WriteBack();
  Deliver(contacts.Gather(Dispatcher));
}

void PhysicsScene::Prepare() {
  // Moved poses first, so that joints rebuilt below are framed where the bodies are now.
  for (auto& body : bodies)
    if (body->InWorld) Sync(*body);
  if (dirty) {
    Rebuild();
    for (auto& body : bodies)
      if (body->InWorld) Sync(*body);
  }
  for (auto& body : bodies)
    if (body->Vehicle) UpdateHardpoints(*body);
}

// Carries a transform changed since the last exchange into Bullet. An unchanged pose returns at
// once, which is why the synced pose must match the transform exactly.
void PhysicsScene::Sync(PhysicsBody& body) {
  Transform& t = body.FollowedObject().GetTransform();
  glm::vec3 position = t.Position();
  glm::quat rotation = t.Rotation();
  if (position == body.SyncedPosition && rotation == body.SyncedRotation) return;
  btRigidBody& object = *body.Object;
  btTransform pose = body.BulletPose(position, rotation);
  // A move of 1.5 m in one step still counts as motion, one of 2.5 m as a jump.
  bool jump = glm::distance(position, body.SyncedPosition) > TELEPORT_DISTANCE;
  object.setWorldTransform(pose);
  // Kinematic objects keep their previous pose as the start of the move, so that Bullet
  // gives them the velocity of it; anything else arrives at rest where it was put.
  if (body.Kind == BodyKind::Dynamic || jump || object.isStaticObject()) object.setInterpolationWorldTransform(pose);
  if (body.Kind == BodyKind::Dynamic) {
    object.activate(true);
    // Drawing between steps would otherwise sweep the body from its old place to the new one.
    body.PreviousPosition = position;
    body.PreviousRotation = rotation;
  }
  if (body.IsRigidbody()) WakeJointed(body);
  // The world does not refresh all bounds by itself here, so without this a ray or contact search
  // would still use the old place.
  World.updateSingleAabb(&object);
  body.SyncedPosition = position;
  body.SyncedRotation = rotation;
}

// Expresses each wheel's rest point in the chassis' Bullet frame, whose origin is the centre of
// mass. A wheel 1 m ahead of the object's origin with the centre 0.25 m ahead gets 0.75. Done at
// each Prepare, as a wheel's transform can move without marking anything dirty.
void PhysicsScene::UpdateHardpoints(PhysicsBody& body) {
  Transform& t = body.Owner->GetTransform();
  glm::vec3 origin = t.Position();
  glm::quat toLocal = glm::inverse(t.Rotation());
  for (WheelState* wheel : body.Wheels) {
    Transform& wt = wheel->Wheel->GetTransform();
    glm::vec3 rest = wt.Position() + wt.Rotation() * (wheel->Wheel->Settings.Center * wt.LossyScale());
    wheel->Hardpoint = toLocal * (rest - origin) - body.Offset;
  }
}

void PhysicsScene::WriteBack() {
  // Parents first: a child body placed after its parent moved lands where Bullet has it.
  for (PhysicsBody* body : writeOrder) {
    // Kinematic bodies are skipped: their transforms drive Bullet, not the other way round.
    if (body->Kind != BodyKind::Dynamic || !body->InWorld) continue;
    const btTransform& pose = body->Object->getWorldTransform();
    glm::quat rotation = glm::normalize(ToGlm(pose.getRotation()));
    // The reverse of BulletPose: from the centre of mass back to the object's origin.
    glm::vec3 position = ToGlm(pose.getOrigin()) - rotation * body->Offset;
    Transform& t = body->Owner->GetTransform();
    t.SetPositionAndRotation(position, rotation);
    // Read back from the transform instead of taking `position`, because passing through a parent
    // can change the last digits. The next Sync compares exactly and would take the difference for
    // a move by hand.
    body->SyncedPosition = t.Position();
    body->SyncedRotation = t.Rotation();
  }
}

RaycastHit PhysicsScene::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, uint32_t layerMask) {
  float length = glm::length(direction);
  // Written as negated comparisons so that NaN is refused too.
  if (!(length > 1e-9f) || !(maxDistance > 0.0f)) return {};
  // Lets the ray see objects that were moved, added or removed since the last step.
  Prepare();
  float reach = std::min(maxDistance, LONGEST_RAY);
  btVector3 from = ToBullet(origin);
  // The direction's length does not matter: (0, 0, 5) with a distance of 10 reaches 10 m. A hit at
  // fraction 0.25 is then 2.5 m away.
  btVector3 to = ToBullet(origin + direction / length * reach);
  LayerRay ray(from, to, layerMask);
  World.rayTest(from, to, ray);
  if (!ray.hasHit() || !ray.HitCollider) return {};
  RaycastHit hit;
  hit.Hit = true;
  hit.Point = ToGlm(ray.m_hitPointWorld);
  hit.Normal = glm::normalize(ToGlm(ray.m_hitNormalWorld));
  hit.Distance = ray.m_closestHitFraction * reach;
  hit.HitCollider = Ref<Collider>(ray.HitCollider);
  // Place leaves this null for a mesh, even under a rigid body, so a hit on such a mesh names no
  // body.
  hit.HitRigidbody = Ref<Rigidbody>(ray.HitBody->Attached);
  return hit;
}

void PhysicsScene::Add(Rigidbody& body) {
  if (std::find(rigidbodies.begin(), rigidbodies.end(), &body) == rigidbodies.end()) rigidbodies.push_back(&body);
  dirty = true;
}

// DestroyBody unlinks the colliders that made up the body; the next rebuild gives them to a rigid
// body further up or makes them static.
void PhysicsScene::Remove(Rigidbody& body) {
  std::erase(rigidbodies, &body);
  if (PhysicsBody* b = body.body.Get()) DestroyBody(*b);
  // Triggers that moved with it are placed again before the next step or query.
  for (auto& other : bodies)
    if (other->Attached == &body) other->Attached = nullptr;
  dirty = true;
}

void PhysicsScene::Add(Collider& collider) {
  if (std::find(colliders.begin(), colliders.end(), &collider) == colliders.end()) colliders.push_back(&collider);
  dirty = true;
}

void PhysicsScene::Remove(Collider& collider) {
  std::erase(colliders, &collider);
  Detach(collider);
  // Otherwise a later collider at the same address could pass for one already touching and its
  // first contact go unreported.
  contacts.Forget(&collider);
  dirty = true;
}

void PhysicsScene::Add(WheelCollider& wheel) {
  if (!wheel.state) {
    // Held by pointer so that the state's address stays the same when the vector grows; the link
    // and the body's wheel list both keep it.
    wheels.push_back(std::make_unique<WheelState>(wheel));
    wheel.state.Set(wheels.back().get());
  }
  dirty = true;
}

void PhysicsScene::Remove(WheelCollider& wheel) {
  WheelState* state = wheel.state.Get();
  if (!state) return;
  // The body's list holds a plain pointer, so it is cleaned before the state is freed.
  if (state->Body) std::erase(state->Body->Wheels, state);
  wheel.state.Set(nullptr);
  std::erase_if(wheels, [state](auto& w) { return w.get() == state; });
  dirty = true;
}

void PhysicsScene::Add(HingeJoint& joint) {
  if (!joint.state) {
    joints.push_back(std::make_unique<JointState>(joint));
    joint.state.Set(joints.back().get());
  }
  dirty = true;
}

void PhysicsScene::Remove(HingeJoint& joint) {
  JointState* state = joint.state.Get();
  if (!state) return;
  RemoveConstraint(*state);
  joint.state.Set(nullptr);
  std::erase_if(joints, [state](auto& j) { return j.get() == state; });
}

void PhysicsScene::Changed(Rigidbody& body) {
  if (PhysicsBody* b = body.body.Get()) b->NeedsRebuild = true;
  dirty = true;
}

// Place leaves a collider alone if its owner and kind are the same, so it is detached here to have
// its shape built anew. The contact memory is kept, unlike on removal.
void PhysicsScene::Changed(Collider& collider) {
  Detach(collider);
  dirty = true;
}

void PhysicsScene::Changed(HingeJoint& joint) {
  if (JointState* state = joint.state.Get()) {
    RemoveConstraint(*state);
    state->Dirty = true;
  }
  dirty = true;
}

// Searches from the component's own object upwards, so the nearest rigid body wins. One without a
// physics body, such as one just removed, is passed over.
Rigidbody* PhysicsScene::OwnerOf(const Component& component) const {
  for (Transform* t = &component.GetTransform(); t; t = t->Parent())
    for (auto& c : t->GetGameObject().Components())
      if (auto* body = dynamic_cast<Rigidbody*>(c.get()); body && body->body) return body;
  return nullptr;
}

// Each stage needs the one before. Rigid bodies must exist before colliders look for an owner,
// collider lists must be complete before shapes are built, and joints need bodies standing in the
// world. Vehicles come after wheels and joints because they use both.
void PhysicsScene::Rebuild() {
  // Cleared first, so that anything detached during the pass sets it again and gets another pass
  // at the next Prepare.
  dirty = false;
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
  auto snapshot = colliders;
  for (Collider* c : snapshot) Place(*c);
  for (size_t i = 0; i < bodies.size(); ++i)
    if (bodies[i]->IsRigidbody() && bodies[i]->NeedsRebuild) RebuildBody(*bodies[i]);
  PlaceWheels();
  for (auto& joint : joints)
    if (joint->Dirty || !joint->Constraint) BuildJoint(*joint);
  UpdateVehicles();
  writeOrder.clear();
  for (auto& body : bodies)
    if (body->IsRigidbody()) writeOrder.push_back(body.get());
  std::stable_sort(writeOrder.begin(), writeOrder.end(),
                   [](const PhysicsBody* a, const PhysicsBody* b) { return a->Depth < b->Depth; });
}

// Decides where a collider belongs. Triggers, meshes and colliders without a rigid body above them
// get a body of their own; the others join their owner's compound. If the present place is still
// right nothing happens, so calling this for each collider at every rebuild is cheap.
void PhysicsScene::Place(Collider& collider) {
  ColliderShape shape = collider.Describe();
  bool mesh = IsMesh(shape);
  Rigidbody* owner = OwnerOf(collider);
  bool standalone = collider.trigger || mesh || !owner;
  BodyKind kind = collider.trigger ? BodyKind::Trigger : BodyKind::Static;
  // A trigger remembers the rigid body it rides on for reports; a mesh counts as plain static
  // geometry.
  Rigidbody* attached = mesh ? nullptr : owner;
  if (PhysicsBody* current = collider.body.Get()) {
    bool same = standalone ? !current->IsRigidbody() && current->Kind == kind && current->Attached == attached
                           : current->Owner == owner;
    if (same) return;
    Detach(collider);
  }
  if (standalone) {
    CreateStandalone(collider, kind, attached);
    return;
  }
  PhysicsBody& body = *owner->body.Get();
  body.Colliders.push_back(&collider);
  // The compound is not touched here; RebuildBody makes it once after all colliders are placed.
  body.NeedsRebuild = true;
  collider.body.Set(&body);
}

void PhysicsScene::CreateStandalone(Collider& collider, BodyKind kind, Rigidbody* attached) {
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
    // The entry stays in `bodies` without a Bullet object, so the next Place finds the collider
    // settled and does not warn again until it changes.
    return;
  }
  body.Offset = collider.center * scale;
  // The mass of 0 makes the body immovable for the solver.
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape.Shape.get());
  info.m_friction = collider.friction;
  info.m_restitution = collider.bounciness;
  body.Shapes.push_back(std::move(shape));
  body.Object = std::make_unique<btRigidBody>(info);
  bool mesh = IsMesh(description);
  int flags = body.Object->getCollisionFlags();
  if (kind == BodyKind::Trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  // Primitives without a body are kinematic to Bullet, so that a moved one pushes with the
  // velocity of its move and never falls asleep beside a trigger; meshes stay truly static.
  if (!mesh) flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
  body.Object->setCollisionFlags(flags);
  if (!mesh) body.Object->forceActivationState(DISABLE_DEACTIVATION);
  body.SyncedPosition = t.Position();
  body.SyncedRotation = t.Rotation();
  btTransform pose = body.BulletPose(body.SyncedPosition, body.SyncedRotation);
  body.Object->setWorldTransform(pose);
  body.Object->setInterpolationWorldTransform(pose);
  body.Depth = DepthOf(collider.GetGameObject());
  AddToWorld(body);
}

// Takes the body out of the world, makes its shape, mass and pose anew, and puts it back. The
// velocity survives: from Bullet if the body was built before, otherwise from what was set on the
// component while it waited.
void PhysicsScene::RebuildBody(PhysicsBody& body) {
  Rigidbody& rb = *body.Owner;
  DetachJoints(body);
  glm::vec3 linear = rb.pendingVelocity, angular = rb.pendingAngularVelocity;
  if (body.Object) {
    linear = ToGlm(body.Object->getLinearVelocity());
    angular = ToGlm(body.Object->getAngularVelocity());
  }
  rb.pendingVelocity = rb.pendingAngularVelocity = glm::vec3(0.0f);
  if (body.InWorld) {
    // Has to come before the removal, which discards the manifolds that tell who was touching.
    WakeNeighbours(*body.Object);
    World.removeRigidBody(body.Object.get());
  }
  body.InWorld = false;
  // Closes the gaps left by Detach, so that the list again matches the child indices of the
  // compound built next.
  std::erase(body.Colliders, nullptr);
  BuildBodyShape(body);
  PlaceBody(body, linear, angular);
  AddToWorld(body);
}

// Builds the shape around the centre of mass, because Bullet turns a body about its own origin.
// Children are shifted by that centre and the shift is kept in Offset, from which poses are
// converted both ways.
void PhysicsScene::BuildBodyShape(PhysicsBody& body) {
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
    // Only position and rotation of the body are undone, not its scale, since the shapes are built
    // at their full world size.
    glm::vec3 local = toLocal * (ct.Position() + ct.Rotation() * (c->center * scale) - origin);
    shapes.push_back(ShapeBuilder::Build(c->Describe(), scale));
    poses.push_back(ToBullet(local, glm::normalize(toLocal * ct.Rotation())));
    volume += shapes.back().Volume;
    weighted += local * shapes.back().Volume;
    friction += c->friction;
    bounciness += c->bounciness;
  }
  // A centre set by hand wins; otherwise colliders weigh in by volume. Volumes 1 at x = 0 and 3 at
  // x = 2 give x = 6 / 4 = 1.5. Without any volume it is the object's origin.
  glm::vec3 com = rb.customCenterOfMass ? rb.centerOfMass : volume > 0.0f ? weighted / volume : glm::vec3(0.0f);
  body.Offset = com;
  std::unique_ptr<btCollisionShape> root;
  btCollisionShape* shape = nullptr;
  if (body.Colliders.empty()) {
    root = std::make_unique<btEmptyShape>();
  } else if (shapes.size() == 1 && (poses[0].getOrigin() - ToBullet(com)).length2() < 1e-12f &&
             poses[0].getRotation().angleShortestPath(btQuaternion::getIdentity()) < 1e-6f) {
    // One collider at the centre of mass: no compound, so Bullet pairs the primitive directly.
    shape = shapes[0].Shape.get();
  } else {
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(shapes.size()));
    for (size_t i = 0; i < shapes.size(); ++i) {
      poses[i].setOrigin(poses[i].getOrigin() - ToBullet(com));
      compound->addChildShape(poses[i], shapes[i].Shape.get());
    }
    root = std::move(compound);
  }
  if (root) shape = root.get();
  if (!body.Object) body.Object = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(rb.mass, nullptr, shape));
  else body.Object->setCollisionShape(shape);
  // The old shapes go only now that Bullet no longer refers to them.
  body.RootShape = std::move(root);
  body.Shapes = std::move(shapes);
  // At least 1, so that a body without colliders does not divide by zero.
  float count = static_cast<float>(std::max<size_t>(body.Colliders.size(), 1));
  body.Object->setFriction(body.Colliders.empty() ? 0.6f : friction / count);
  body.Object->setRestitution(bounciness / count);
}

void PhysicsScene::PlaceBody(PhysicsBody& body, glm::vec3 linear, glm::vec3 angular) {
  btRigidBody& object = *body.Object;
  int flags = object.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (body.Kind == BodyKind::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  object.setCollisionFlags(flags);
  ApplyMass(body);
  // Forced, because the plain setter does not leave DISABLE_DEACTIVATION once it is set. For a
  // chassis UpdateVehicles switches sleeping off again afterwards.
  object.forceActivationState(body.Kind == BodyKind::Kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  object.setDeactivationTime(0);
  Transform& t = body.Owner->GetTransform();
  body.SyncedPosition = body.PreviousPosition = t.Position();
  body.SyncedRotation = body.PreviousRotation = t.Rotation();
  btTransform pose = body.BulletPose(body.SyncedPosition, body.SyncedRotation);
  object.setWorldTransform(pose);
  object.setInterpolationWorldTransform(pose);
  bool dynamic = body.Kind == BodyKind::Dynamic;
  object.setLinearVelocity(dynamic ? ToBullet(linear) : btVector3(0, 0, 0));
  object.setAngularVelocity(dynamic ? ToBullet(angular) : btVector3(0, 0, 0));
  // Bullet keeps a second set of velocities for interpolation; setting them too leaves nothing of
  // the old motion behind.
  object.setInterpolationLinearVelocity(object.getLinearVelocity());
  object.setInterpolationAngularVelocity(object.getAngularVelocity());
  body.Depth = DepthOf(body.Owner->GetGameObject());
}

// Needs the shape to be in place, as the inertia is calculated from it.
void PhysicsScene::ApplyMass(PhysicsBody& body) const {
  btRigidBody& object = *body.Object;
  if (body.Kind == BodyKind::Kinematic) {
    object.setMassProps(0, btVector3(0, 0, 0));
  } else {
    float mass = body.Owner->mass;
    // Used when there are no colliders, since the empty placeholder shape has no inertia to give:
    // 6 kg yields 1 about each axis.
    btVector3 inertia(mass / 6.0f, mass / 6.0f, mass / 6.0f);
    if (!body.Colliders.empty()) body.Object->getCollisionShape()->calculateLocalInertia(mass, inertia);
    object.setMassProps(mass, inertia);
  }
  object.updateInertiaTensor();
}

void PhysicsScene::ApplySettings(PhysicsBody& body) const {
  if (!body.Object || !body.Owner) return;
  Rigidbody& rb = *body.Owner;
  btRigidBody& object = *body.Object;
  // Bullet multiplies the velocity by (1 - damping) to the power of the time, so this makes it
  // decay as exp(-drag * t). A drag of 0.5 becomes 0.393 and leaves 61% of the speed after a
  // second. Negative drag counts as 0.
  auto damping = [](float drag) { return std::clamp(1.0f - std::exp(-std::max(drag, 0.0f)), 0.0f, 1.0f); };
  object.setDamping(damping(rb.drag), damping(rb.angularDrag));
  int flags = object.getFlags();
  // The flag keeps Bullet from putting the world's gravity on the body when it is added or the
  // world's gravity changes.
  object.setFlags(rb.useGravity ? flags & ~BT_DISABLE_WORLD_GRAVITY : flags | BT_DISABLE_WORLD_GRAVITY);
  object.setGravity(rb.useGravity && body.Kind == BodyKind::Dynamic ? ToBullet(Gravity) : btVector3(0, 0, 0));
}

void PhysicsScene::ApplyAllSettings() {
  for (auto& body : bodies)
    if (body->InWorld) ApplySettings(*body);
}

void PhysicsScene::AddToWorld(PhysicsBody& body) {
  // Contacts and ray hits find their way back to the PhysicsBody through this pointer.
  body.Object->setUserPointer(&body);
  World.addRigidBody(body.Object.get(), body.FilterGroup(), body.FilterMask());
  body.InWorld = true;
  body.NeedsRebuild = false;
  // Comes after adding, because addRigidBody may overwrite the body's gravity with the world's.
  ApplySettings(body);
}

// Unlinks a collider from its body. A body of its own is destroyed at once; a compound stays in
// the world as it is until the next rebuild.
void PhysicsScene::Detach(Collider& collider) {
  PhysicsBody* body = collider.body.Get();
  collider.body.Set(nullptr);
  if (!body) return;
  if (!body->IsRigidbody()) {
    DestroyBody(*body);
    return;
  }
  // The slot is emptied, not erased: Bullet's compound still has the old child, and erasing would
  // shift the indices of those after it. ColliderAt answers null for it meanwhile.
  std::replace(body->Colliders.begin(), body->Colliders.end(), &collider, static_cast<Collider*>(nullptr));
  body->NeedsRebuild = true;
  dirty = true;
}

// Clears everything that points at the body before freeing it: joints, wheels, component links,
// Bullet's world and the write order. The reference passed in is dead afterwards.
void PhysicsScene::DestroyBody(PhysicsBody& body) {
  DetachJoints(body);
  body.Vehicle.reset();
  for (auto& wheel : wheels)
    if (wheel->Body == &body) {
      wheel->Body = nullptr;
      wheel->Grounded = false;
    }
  for (Collider* c : body.Colliders)
    if (c && c->body.Get() == &body) c->body.Set(nullptr);
  if (body.Owner && body.Owner->body.Get() == &body) body.Owner->body.Set(nullptr);
  if (body.InWorld) {
    WakeNeighbours(*body.Object);
    World.removeRigidBody(body.Object.get());
  }
  std::erase(writeOrder, &body);
  std::erase_if(bodies, [&body](auto& b) { return b.get() == &body; });
  dirty = true;
}

// Wakes what shares a manifold with the object, so that a stack does not stay asleep when its
// support goes. The object can be on either side of a manifold.
void PhysicsScene::WakeNeighbours(const btCollisionObject& object) {
  for (int i = 0; i < Dispatcher.getNumManifolds(); ++i) {
    btPersistentManifold* m = Dispatcher.getManifoldByIndexInternal(i);
    if (m->getBody0() == &object) const_cast<btCollisionObject*>(m->getBody1())->activate(true);
    if (m->getBody1() == &object) const_cast<btCollisionObject*>(m->getBody0())->activate(true);
  }
}

void PhysicsScene::WakeJointed(const PhysicsBody& body) {
  for (auto& joint : joints)
    if (joint->Constraint && (joint->A == &body || joint->B == &body)) {
      joint->Constraint->getRigidBodyA().activate(true);
      joint->Constraint->getRigidBodyB().activate(true);
    }
}

// Marks the joints Dirty so that the next rebuild joins them again where the bodies then stand;
// their angle starts from 0 there.
void PhysicsScene::DetachJoints(const PhysicsBody& body) {
  for (auto& joint : joints)
    if (joint->A == &body || joint->B == &body) {
      RemoveConstraint(*joint);
      joint->Dirty = true;
      dirty = true;
    }
}

void PhysicsScene::RemoveConstraint(JointState& joint) {
  if (joint.Constraint) {
    World.removeConstraint(joint.Constraint.get());
    // What hung on the joint must not stay asleep in mid-air.
    joint.Constraint->getRigidBodyA().activate(true);
    joint.Constraint->getRigidBodyB().activate(true);
  }
  joint.Constraint.reset();
  joint.A = joint.B = nullptr;
}

// Joins a hinge if both ends are ready. Each early return leaves it without a constraint, and
// Rebuild then tries again at its next pass.
void PhysicsScene::BuildJoint(JointState& state) {
  RemoveConstraint(state);
  state.Dirty = false;
  HingeJoint& joint = *state.Joint;
  Rigidbody* own = OwnerOf(joint);
  if (!own || &own->GetGameObject() != &joint.GetGameObject() || !own->body->InWorld) return;
  Rigidbody* other = joint.connectedBody.GetIfAlive();
  PhysicsBody* otherBody = other ? other->body.Get() : nullptr;
  // A connected body still outside the world must not be mistaken for having none, which would pin
  // the hinge to the world.
  if (other && (!otherBody || !otherBody->InWorld)) return;
  if (otherBody == own->body.Get()) {
    Log::Warning("The hinge of " + joint.Name() + " is connected to its own body and joins nothing", &joint);
    return;
  }
  Transform& t = joint.GetTransform();
  glm::vec3 axis = t.TransformDirection(joint.axis);
  // Normalizing an axis of almost no length would give NaN, so the world's up axis stands in.
  axis = glm::length(axis) > 1e-6f ? glm::normalize(axis) : glm::vec3(0, 1, 0);
  // Both frames coincide in the world now, so the hinge angle is 0 where the bodies stand.
  btQuaternion frame = ToBullet(LookRotation(axis, glm::vec3(0, 1, 0)));
  glm::vec3 anchor = t.TransformPoint(joint.anchor);
  glm::vec3 connected = other ? other->GetTransform().TransformPoint(joint.connectedAnchor) : joint.connectedAnchor;
  btRigidBody& a = *own->body->Object;
  btRigidBody& b = otherBody ? *otherBody->Object : btTypedConstraint::getFixedBody();
  // World frame into body frame, taken from Bullet's pose and therefore from the centre of mass.
  // This is why moved transforms are synced before a rebuild.
  btTransform inA = a.getWorldTransform().inverse() * btTransform(frame, ToBullet(anchor));
  btTransform inB = b.getWorldTransform().inverse() * btTransform(frame, ToBullet(connected));
  state.Constraint = std::make_unique<btHingeConstraint>(a, b, inA, inB, false);
  if (joint.useLimits)
    state.Constraint->setLimit(glm::radians(joint.limits.Min), glm::radians(std::max(joint.limits.Min, joint.limits.Max)));
  // The `true` switches off collisions between the two joined bodies.
  World.addConstraint(state.Constraint.get(), true);
  a.activate(true);
  b.activate(true);
  // Set last, so that A and B are filled only for a joint that really has a constraint.
  state.A = own->body.Get();
  state.B = otherBody;
}

// Moves each wheel to the nearest rigid body above it. A wheel whose body is unchanged is skipped
// and so is not listed twice.
void PhysicsScene::PlaceWheels() {
  for (auto& wheel : wheels) {
    Rigidbody* owner = OwnerOf(*wheel->Wheel);
    PhysicsBody* target = owner ? owner->body.Get() : nullptr;
    if (wheel->Body == target) continue;
    if (wheel->Body) std::erase(wheel->Body->Wheels, wheel.get());
    wheel->Body = target;
    if (target) target->Wheels.push_back(wheel.get());
  }
}

// Gives each rigid body with wheels a vehicle and drops it when the last wheel has left.
void PhysicsScene::UpdateVehicles() {
  for (auto& body : bodies) {
    if (!body->IsRigidbody() || !body->Object) continue;
    if (body->Wheels.empty()) {
      body->Vehicle.reset();
      continue;
    }
    if (!body->Vehicle) body->Vehicle = std::make_unique<RaycastVehicle>(*body);
    // A chassis must never fall asleep: it is driven by its wheels, not by contacts.
    body->Object->forceActivationState(DISABLE_DEACTIVATION);
    auto& ignored = body->Vehicle->Ignored;
    // Filled afresh at each rebuild with the chassis and whatever is hinged to it, such as a
    // trailer, which is why joints are built first.
    ignored = {body->Object.get()};
    for (auto& joint : joints) {
      if (!joint->Constraint) continue;
      if (joint->A == body.get() && joint->B) ignored.push_back(joint->B->Object.get());
      if (joint->B == body.get()) ignored.push_back(joint->A->Object.get());
    }
  }
}

// Goes through the events in order. The trigger flag is asked of the colliders now, not taken from
// the event, and a trigger pair gets no collision call.
void PhysicsScene::Deliver(const std::vector<ContactEvent>& events) {
  for (const ContactEvent& e : events) {
    Collider* a = e.A.GetIfAlive();
    Collider* b = e.B.GetIfAlive();
    if (!a || !b) continue;
    if (a->IsTrigger() || b->IsTrigger()) {
      Collider& trigger = a->IsTrigger() ? *a : *b;
      Collider& other = &trigger == a ? *b : *a;
      Send(trigger, "OnTriggerEnter", [&other](Behaviour& x) { x.OnTriggerEnter(other); });
      Send(other, "OnTriggerEnter", [&trigger](Behaviour& x) { x.OnTriggerEnter(trigger); });
      continue;
    }
    // NormalOnB points from B to A, which is what A as receiver expects; the second call turns it
    // round. If A stands still and B arrives with -3 along x, A is told -3 and B +3.
    SendCollision(*a, *b, e.Point, e.NormalOnB, e.VelocityB - e.VelocityA);
    SendCollision(*b, *a, e.Point, -e.NormalOnB, e.VelocityA - e.VelocityB);
  }
}

void PhysicsScene::SendCollision(Collider& receiver, Collider& other, glm::vec3 point, glm::vec3 normal,
                                 glm::vec3 relativeVelocity) {
  Collision collision;
  collision.ThisCollider = Ref<Collider>(receiver);
  collision.OtherCollider = Ref<Collider>(other);
  collision.OtherRigidbody = other.AttachedRigidbody();
  // For a part of a compound the other object is the one holding the rigid body, not the part's
  // own.
  collision.OtherObject =
      collision.OtherRigidbody ? Ref<GameObject>(collision.OtherRigidbody->GetGameObject()) : Ref<GameObject>(other.GetGameObject());
  collision.Point = point;
  collision.Normal = normal;
  collision.RelativeVelocity = relativeVelocity;
  Send(receiver, "OnCollisionEnter", [&collision](Behaviour& x) { x.OnCollisionEnter(collision); });
}

void PhysicsScene::Send(Collider& receiver, const char* hook, const std::function<void(Behaviour&)>& call) {
  PhysicsBody* body = receiver.body.Get();
  // A collider that a hook has just changed or removed has no body until the next rebuild and
  // misses the remaining calls.
  if (!body) return;
  std::vector<GameObject*> targets{&receiver.GetGameObject()};
  // Skipped when body and collider share an object, so that its behaviours are not called twice.
  if (body->Attached && &body->Attached->GetGameObject() != targets.front())
    targets.push_back(&body->Attached->GetGameObject());
  std::vector<Ref<Behaviour>> receivers;
  for (GameObject* object : targets)
    for (auto& c : object->Components())
      if (auto* behaviour = dynamic_cast<Behaviour*>(c.get())) receivers.emplace_back(behaviour);
  // Tested at the moment of the call, because an earlier receiver may have destroyed or disabled
  // this one.
  for (auto& r : receivers)
    if (r && r->IsActiveAndEnabled()) Hierarchy::Guard(*r, hook, [&] { call(*r); });
}

}  // namespace engine
