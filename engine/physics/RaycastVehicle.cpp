/*
 * Pushes a chassis with suspension and tyre impulses just before Bullet steps it. BeforeStep casts
 * one ray per wheel and applies the suspension at once, which fills a Contact with load,
 * directions and effective masses for each grounded wheel. SolveTyres needs all those loads to
 * work out grip, and Spin then turns the grounded wheels at the chassis speed the tyres leave
 * behind. The wheels affect each other only through the velocity of the shared Bullet body, so
 * their order matters.
 */
#include "engine/physics/RaycastVehicle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/WheelState.h"

namespace engine {

namespace {

constexpr int TYRE_ITERATIONS = 6;
// Share of the load lost to rolling resistance.
constexpr float ROLLING_RESISTANCE = 0.015f;
// Side forces act this share of the way from the ground up to the centre of mass height;
// 1 would let no side force roll the body at all.
constexpr float ROLL_STABILITY = 0.6f;
// A bottomed-out suspension pushes with this many times the fully compressed spring force.
constexpr float BUMP_STOP = 3.0f;

class WheelRay : public btCollisionWorld::ClosestRayResultCallback {
 public:
  WheelRay(const btVector3& from, const btVector3& to, const std::vector<const btCollisionObject*>& ignored)
      : ClosestRayResultCallback(from, to), ignored(ignored) {}

  // Replaces Bullet's group and mask test, so triggers and ignored objects are dropped before
  // their shapes are tested and cannot hide the ground behind them.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (proxy->m_collisionFilterGroup & BodyGroup::TRIGGER) return false;
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return std::find(ignored.begin(), ignored.end(), object) == ignored.end();
  }

  // Returning the current closest fraction rejects a hit without shortening the ray, so surfaces
  // behind it can still count. HitCollider changes only together with an accepted hit. Without
  // shape info the index falls back to 0.
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorld) override {
    auto* body = static_cast<PhysicsBody*>(result.m_collisionObject->getUserPointer());
    int index = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
    Collider* hit = body ? body->ColliderAt(index) : nullptr;
    if (!hit) return m_closestHitFraction;
    HitCollider = hit;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorld);
  }

  Collider* HitCollider = nullptr;

 private:
  const std::vector<const btCollisionObject*>& ignored;
};

}  // namespace

struct RaycastVehicle::Contact {
  WheelState* Wheel;
  btVector3 Point, Normal, Forward, Side;
  btVector3 Lever;  // from the centre of mass to where tyre impulses act
  btScalar Load = 0;
  btScalar MassForward = 0, MassSide = 0;
  btScalar Lateral = 0, Brake = 0, Longitudinal = 0;  // impulses accumulated this step
};

RaycastVehicle::RaycastVehicle(PhysicsBody& chassis) : chassis(chassis) {}

RaycastVehicle::~RaycastVehicle() = default;

void RaycastVehicle::BeforeStep(const BulletWorld& world, float step) {
  if (!chassis.InWorld) return;
  btRigidBody& body = *chassis.BulletBody();
  if (body.getInvMass() == 0 || step <= 0) return;
  contacts.clear();
  for (WheelState* wheel : Wheels) {
    Contact contact{};
    contact.Wheel = wheel;
    if (CastRay(world, *wheel, contact)) {
      Suspend(*wheel, contact, step);
      contacts.push_back(contact);
    } else {
      Spin(*wheel, nullptr, step);
    }
  }
  SolveTyres(contacts, step);
  for (Contact& contact : contacts) Spin(*contact.Wheel, &contact, step);
}

void RaycastVehicle::UpdateHardpoints() {
  Transform& t = chassis.Owner->GetTransform();
  glm::vec3 origin = t.Position();
  glm::quat toLocal = glm::inverse(t.Rotation());
  for (WheelState* wheel : Wheels) {
    Transform& wt = wheel->Wheel->GetTransform();
    glm::vec3 rest = wt.Position() + wt.Rotation() * (wheel->Wheel->Settings.Center * wt.LossyScale());
    // Bullet's body frame has its origin at the centre of mass, so Offset comes off once the point
    // is in the object's axes. A wheel at (0.8, 0, 1.2) with Offset (0, -0.3, 0) gets the
    // hardpoint (0.8, 0.3, 1.2).
    wheel->Hardpoint = toLocal * (rest - origin) - chassis.Offset;
  }
}

bool RaycastVehicle::CastRay(const BulletWorld& world, WheelState& wheel, Contact& contact) {
  const WheelSettings& s = wheel.Wheel->Settings;
  const btTransform& pose = chassis.BulletBody()->getWorldTransform();
  btVector3 from = pose * ToBullet(wheel.Hardpoint);
  btVector3 down = -pose.getBasis().getColumn(1);
  btScalar reach = std::max(s.SuspensionDistance, 0.0f) + std::max(s.Radius, 0.01f);
  btVector3 to = from + down * reach;
  WheelRay ray(from, to, Ignored);
  world.RayTest(from, to, ray);
  // On a miss HitPoint and HitNormal keep their last values, so Grounded has to be checked before
  // they are used.
  wheel.Grounded = ray.hasHit();
  wheel.Ground = Ref<Collider>(ray.HitCollider);
  if (!ray.hasHit()) {
    wheel.SuspensionLength = s.SuspensionDistance;
    wheel.Force = 0;
    return false;
  }
  contact.Point = ray.m_hitPointWorld;
  contact.Normal = ray.m_hitNormalWorld.normalized();
  wheel.HitPoint = ToGlm(contact.Point);
  wheel.HitNormal = ToGlm(contact.Normal);
  // The ray reaches to the bottom of a fully extended tyre, so the radius comes off the hit
  // distance. Radius 0.3 and suspension 0.2 give a reach of 0.5; a hit at fraction 0.8 leaves 0.4
  // - 0.3 = 0.1.
  wheel.SuspensionLength = std::clamp(reach * ray.m_closestHitFraction - s.Radius, 0.0f, s.SuspensionDistance);
  return true;
}

void RaycastVehicle::Suspend(WheelState& wheel, Contact& contact, btScalar step) {
  const WheelSettings& s = wheel.Wheel->Settings;
  btRigidBody& body = *chassis.BulletBody();
  const btTransform& pose = body.getWorldTransform();
  btVector3 up = pose.getBasis().getColumn(1);
  btVector3 lever = contact.Point - body.getCenterOfMassPosition();
  btScalar compression = s.SuspensionDistance - wheel.SuspensionLength;
  btScalar closing = -body.getVelocityInLocalPoint(lever).dot(up);
  // The closing speed is positive while the chassis sinks, so the damper resists compression and
  // weakens the push on rebound. Spring 30000 at compression 0.1 gives 3000, and Damper 4000 at
  // 0.5 m/s adds 2000: 5000 N.
  btScalar force = s.Spring * compression + s.Damper * closing;
  if (wheel.SuspensionLength <= 0) force = std::max(force, BUMP_STOP * s.Spring * s.SuspensionDistance);
  force = std::max<btScalar>(force, 0);
  wheel.Force = force;
  body.applyImpulse(contact.Normal * force * step, lever);

  btScalar steer = glm::radians(wheel.Wheel->SteerAngle());
  btVector3 forward = pose.getBasis().getColumn(2) * std::cos(steer) + pose.getBasis().getColumn(0) * std::sin(steer);
  // Flattened onto the ground so that drive and brake neither press into it nor lift the car. The
  // fallback covers a normal along the heading itself, which leaves nothing to normalise.
  forward -= contact.Normal * forward.dot(contact.Normal);
  if (forward.length2() < 1e-8f) forward = pose.getBasis().getColumn(2);
  contact.Forward = forward.normalized();
  contact.Side = contact.Normal.cross(contact.Forward).normalized();
  btScalar rise = (body.getCenterOfMassPosition() - contact.Point).dot(contact.Normal) * ROLL_STABILITY;
  // With the centre of mass 0.5 above the contact the rise is 0.3, which leaves tyre impulses an
  // arm of 0.2 to tilt the body with.
  contact.Lever = lever + contact.Normal * rise;
  contact.Load = force;
  btVector3 at = contact.Lever + body.getCenterOfMassPosition();
  // The mass the body shows at that point along each direction, turning included. SolveTyres
  // multiplies a speed by it to get the impulse that cancels that speed.
  contact.MassForward = 1 / body.computeImpulseDenominator(at, contact.Forward);
  contact.MassSide = 1 / body.computeImpulseDenominator(at, contact.Side);
}

void RaycastVehicle::SolveTyres(std::vector<Contact>& contacts, btScalar step) {
  btRigidBody& body = *chassis.BulletBody();
  for (int iteration = 0; iteration < TYRE_ITERATIONS; ++iteration) {
    for (Contact& c : contacts) {
      const WheelCollider& w = *c.Wheel->Wheel;
      btScalar radius = std::max(w.Settings.Radius, 0.01f);
      btScalar drive = w.MotorTorque() / radius * step;
      btScalar brakeLimit = (w.BrakeTorque() / radius + ROLLING_RESISTANCE * c.Load) * step;
      btScalar forwardLimit = w.Settings.ForwardFriction * c.Load * step;
      btScalar sideLimit = w.Settings.SidewaysFriction * c.Load * step;

      btVector3 v = body.getVelocityInLocalPoint(c.Lever);
      // This is the step's total, not an increment, so a later pass can take back what an earlier
      // one gave too much.
      btScalar lateral = c.Lateral - v.dot(c.Side) * c.MassSide;
      btScalar brake = std::clamp(c.Brake - v.dot(c.Forward) * c.MassForward, -brakeLimit, brakeLimit);
      c.Brake = brake;
      btScalar longitudinal = drive + brake;
      // Grip is shared between the two directions: the impulse stays within an ellipse.
      btScalar fx = forwardLimit > 0 ? longitudinal / forwardLimit : 0;
      btScalar fy = sideLimit > 0 ? lateral / sideLimit : 0;
      btScalar used = std::sqrt(fx * fx + fy * fy);
      // With both limits at 100, longitudinal 90 and lateral 120 give used = 1.5 and shrink to 60
      // and 80.
      if (used > 1) {
        longitudinal /= used;
        lateral /= used;
      }
      if (forwardLimit <= 0) longitudinal = 0;
      if (sideLimit <= 0) lateral = 0;
      // Earlier passes have already applied the stored totals, so only the difference goes to the
      // body.
      body.applyImpulse(c.Forward * (longitudinal - c.Longitudinal) + c.Side * (lateral - c.Lateral), c.Lever);
      c.Longitudinal = longitudinal;
      c.Lateral = lateral;
    }
  }
}

void RaycastVehicle::Spin(WheelState& wheel, const Contact* contact, btScalar step) {
  const WheelCollider& w = *wheel.Wheel;
  float radius = std::max(w.Settings.Radius, 0.01f);
  if (contact) {
    btVector3 v = chassis.BulletBody()->getVelocityInLocalPoint(contact->Point - chassis.BulletBody()->getCenterOfMassPosition());
    // A grounded wheel rolls without slip: 15 m/s at radius 0.3 turns it at 50 rad/s, whatever the
    // motor torque.
    wheel.AngularVelocity = v.dot(contact->Forward) / radius;
  } else {
    // In the air the wheel spins up under the motor and stops under the brake.
    float inertia = std::max(0.5f * w.Settings.Mass * radius * radius, 0.01f);
    wheel.AngularVelocity += w.MotorTorque() / inertia * step;
    float stop = w.BrakeTorque() / inertia * step;
    // A speed within reach of zero snaps to it; subtracting the full stop would make the brake
    // spin the wheel backwards.
    wheel.AngularVelocity = std::abs(wheel.AngularVelocity) <= stop
                                ? 0.0f
                                : wheel.AngularVelocity - std::copysign(stop, wheel.AngularVelocity);
  }
  wheel.SpinAngle = std::fmod(wheel.SpinAngle + wheel.AngularVelocity * step, 2.0f * 3.14159265f);
}

}  // namespace engine

