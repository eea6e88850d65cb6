// The wheels of one chassis, run at the start of every simulation step (before gravity and
// the contact solver, so that a car at rest reads zero velocity after the step): one
// suspension ray per wheel, spring and damper forces, and tyre impulses solved over all
// grounded wheels together within an elliptic friction limit.
//
// Design note: Bullet's own raycast vehicle was the obvious choice, but its ray test keeps
// only the closest hit whatever it is (a trigger, the chassis, the trailer), caps suspension
// forces at a fixed 6000 N and ignores brakes while the engine pulls. This action casts its
// own rays that skip triggers and the chassis and anything jointed to it, and treats motor
// torque, brake torque and grip along and across the wheel separately.
#pragma once

#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/StepListener.h"

namespace engine {

class PhysicsBody;
class WheelState;

class RaycastVehicle : public StepListener {
 public:
  explicit RaycastVehicle(PhysicsBody& chassis);
  ~RaycastVehicle() override;

  void BeforeStep(const BulletWorld& world, float seconds) override;
  PhysicsBody& Chassis() const { return chassis; }
  // Rest positions of the wheels in the chassis' Bullet frame, from where they stand now.
  void UpdateHardpoints();

  // In the order they were put on: each wheel's suspension pushes before the next one's ray.
  std::vector<WheelState*> Wheels;
  // Objects the wheel rays pass through: the chassis and the bodies jointed to it.
  std::vector<const btCollisionObject*> Ignored;

 private:
  struct Contact;
  bool CastRay(const BulletWorld& world, WheelState& wheel, Contact& contact);
  void Suspend(WheelState& wheel, Contact& contact, btScalar step);
  void SolveTyres(std::vector<Contact>& contacts, btScalar step);
  void Spin(WheelState& wheel, const Contact* contact, btScalar step);

  PhysicsBody& chassis;
  std::vector<Contact> contacts;  // of the step being taken, kept to spare allocations
};

}  // namespace engine
