// Joins its object's rigid body to a connected body (or to a fixed point in the world when
// there is none) so that they turn only about one axis through the anchor. The joined bodies
// do not collide with each other. Keep their masses within a few times of each other: larger
// ratios make the joint soft (raise the world's solver iterations if it must be so).
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/WorldLink.h"

namespace engine {

class Rigidbody;
class JointState;

struct JointLimits {
  float Min = 0.0f;  // degrees
  float Max = 0.0f;  // degrees
};

class HingeJoint : public Behaviour {
 public:
  HingeJoint() = default;
  HingeJoint(const HingeJoint& other);
  ~HingeJoint() override;

  Ref<Rigidbody> ConnectedBody() const { return connectedBody; }
  // Setting it, also while running, re-joins the bodies where they stand.
  void SetConnectedBody(Ref<Rigidbody> body);
  // In this object's local frame.
  glm::vec3 Anchor() const { return anchor; }
  void SetAnchor(glm::vec3 local);
  // In the connected body's local frame (world space without a connected body).
  glm::vec3 ConnectedAnchor() const { return connectedAnchor; }
  void SetConnectedAnchor(glm::vec3 local);
  // In this object's local frame.
  glm::vec3 Axis() const { return axis; }
  void SetAxis(glm::vec3 local);
  bool UseLimits() const { return useLimits; }
  void SetUseLimits(bool value);
  JointLimits Limits() const { return limits; }
  void SetLimits(JointLimits value);
  // The angle between the bodies about the axis, degrees; 0 where they were joined.
  float Angle() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class JointManager;
  void Changed();

  Ref<Rigidbody> connectedBody;
  glm::vec3 anchor{0.0f};
  glm::vec3 connectedAnchor{0.0f};
  glm::vec3 axis{0.0f, 1.0f, 0.0f};
  bool useLimits = false;
  JointLimits limits;
  WorldLink<JointState> state;
};

}  // namespace engine
