// Position, rotation and scale of a scene object, and its place in the object tree.
// World axes: x right, y up, z forward; rotations as quaternions; matrices map column vectors.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace engine {

class Transform : public Component {
 public:
  Transform() { Touch(); }
  // A copy is unparented; the copier rebuilds the tree.
  Transform(const Transform& other);

  glm::vec3 LocalPosition() const { return localPosition; }
  glm::quat LocalRotation() const { return localRotation; }
  glm::vec3 LocalScale() const { return localScale; }
  void SetLocalPosition(glm::vec3 p) {
    localPosition = p;
    Touch();
  }
  void SetLocalRotation(glm::quat r) {
    localRotation = glm::normalize(r);
    Touch();
  }
  void SetLocalScale(glm::vec3 s) {
    localScale = s;
    Touch();
  }

  // World space.
  glm::vec3 Position() const;
  glm::quat Rotation() const;
  glm::vec3 LossyScale() const;
  void SetPosition(glm::vec3 world);
  void SetRotation(glm::quat world);
  void SetPositionAndRotation(glm::vec3 world, glm::quat rotation);

  glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
  // Turns the object so that its forward axis points along `forward` (world space).
  void SetForward(glm::vec3 forward);
  void LookAt(glm::vec3 worldTarget, glm::vec3 worldUp = glm::vec3(0, 1, 0));
  // Rotates by Euler angles in degrees about the object's own axes.
  void Rotate(glm::vec3 eulerDegrees);
  void Translate(glm::vec3 worldOffset) { SetPosition(Position() + worldOffset); }

  glm::mat4 LocalMatrix() const;
  glm::mat4 LocalToWorldMatrix() const;
  glm::mat4 WorldToLocalMatrix() const;
  glm::vec3 TransformPoint(glm::vec3 local) const;
  glm::vec3 InverseTransformPoint(glm::vec3 world) const;
  glm::vec3 TransformDirection(glm::vec3 local) const;
  glm::vec3 InverseTransformDirection(glm::vec3 world) const;

  Transform* Parent() const { return parent; }
  Transform& Root();
  // Reparents; the world pose stays unless `keepWorldPose` is false.
  void SetParent(Transform* newParent, bool keepWorldPose = true);
  int ChildCount() const { return static_cast<int>(children.size()); }
  // Checked: a bad index raises an error.
  Transform& GetChild(int index) const;
  // A direct child by name, or a path of names "A/B/C"; nullptr when absent.
  Transform* Find(const std::string& nameOrPath) const;
  const std::vector<Transform*>& Children() const { return children; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  bool IsChildOf(const Transform& ancestor) const;

  // A clock that ticks at every change of any transform's local pose or parent. A world pose
  // read at time T still holds while ChangedSince(T) is false.
  static uint64_t Clock() { return clock; }
  // Whether this transform or one above it changed after time `stamp` of the clock.
  bool ChangedSince(uint64_t stamp) const;
  // Whether this transform itself changed after time `stamp`, whatever those above it did.
  bool ChangedItselfSince(uint64_t stamp) const { return changed > stamp; }

 private:
  friend class Hierarchy;

  void Touch() { changed = ++clock; }

  glm::vec3 localPosition{0.0f};
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale{1.0f};
  Transform* parent = nullptr;         // nullptr for a root
  std::vector<Transform*> children;    // in sibling order; owned by the hierarchy
  uint64_t changed = 0;                // the clock at its last change
  // The world matrix and rotation as last worked out, and the clock then (0: not yet); they
  // hold while ChangedSince says nothing above changed, and are worked out again after.
  mutable glm::mat4 worldMatrix{1.0f};
  mutable glm::quat worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
  mutable uint64_t worldMatrixAt = 0;
  mutable uint64_t worldRotationAt = 0;
  static inline uint64_t clock = 0;
};

// Rotation from Euler angles in degrees: about z, then x, then y.
glm::quat Euler(float xDegrees, float yDegrees, float zDegrees);
glm::quat Euler(glm::vec3 degrees);
glm::vec3 EulerAngles(glm::quat rotation);
// Rotation whose forward axis is `forward` and whose up axis is as close to `up` as it can be.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = glm::vec3(0, 1, 0));

}  // namespace engine
