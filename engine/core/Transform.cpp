/*
 * Stores each pose relative to the parent and derives world poses by walking up the parent chain.
 * Every local change stamps the transform from one shared clock; a cached world matrix or rotation
 * is used until this transform or one above it has a newer stamp, so a change never has to visit
 * the children. World setters convert into the parent's space before storing. Changes of parent
 * and sibling order are handed to Hierarchy, and the free functions at the end convert between
 * quaternions, Euler angles and look directions.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Hierarchy.h"
#include "engine/core/List.h"

namespace engine {

// The cached world values are left at their defaults with stamp 0, so the copy works out its own
// on first use.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition(other.localPosition),
      localRotation(other.localRotation),
      localScale(other.localScale) {
  Touch();
}

glm::vec3 Transform::Position() const {
  return parent ? parent->TransformPoint(localPosition) : localPosition;
}

glm::quat Transform::Rotation() const {
  if (!parent) return localRotation;
  if (worldRotationAt == 0 || ChangedSince(worldRotationAt)) {
    worldRotation = glm::normalize(parent->Rotation() * localRotation);
    // The present clock, not this transform's own stamp: any later Touch, here or above, gets a
    // larger number and fails the check.
    worldRotationAt = clock;
  }
  return worldRotation;
}

// Multiplies the scales axis by axis without regard to rotation, so a turned child of an unevenly
// scaled parent gets only an approximation of what its matrix does.
glm::vec3 Transform::LossyScale() const {
  return parent ? parent->LossyScale() * localScale : localScale;
}

void Transform::SetPosition(glm::vec3 world) {
  // Goes through the inverse of the parent's matrix, so no scale above may be zero.
  localPosition = parent ? parent->InverseTransformPoint(world) : world;
  Touch();
}

void Transform::SetRotation(glm::quat world) {
  localRotation = glm::normalize(parent ? glm::inverse(parent->Rotation()) * world : world);
  Touch();
}

bool Transform::ChangedSince(uint64_t stamp) const {
  for (const Transform* t = this; t; t = t->parent)
    if (t->changed > stamp) return true;
  return false;
}

void Transform::SetPositionAndRotation(glm::vec3 world, glm::quat rotation) {
  // Both setters depend on the parent's pose alone, so neither disturbs what the other stored.
  SetPosition(world);
  SetRotation(rotation);
}

void Transform::SetForward(glm::vec3 forward) { SetRotation(LookRotation(forward, glm::vec3(0, 1, 0))); }

void Transform::LookAt(glm::vec3 worldTarget, glm::vec3 worldUp) {
  glm::vec3 dir = worldTarget - Position();
  // A target at the object's own position gives no direction, and the rotation then stays as it
  // was.
  if (glm::dot(dir, dir) > 1e-12f) SetRotation(LookRotation(dir, worldUp));
}

void Transform::Rotate(glm::vec3 eulerDegrees) { SetLocalRotation(localRotation * Euler(eulerDegrees)); }

glm::mat4 Transform::LocalMatrix() const {
  // Built as translation times rotation times scale, so a point is scaled first, then turned, then
  // moved.
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
  m *= glm::mat4_cast(localRotation);
  return glm::scale(m, localScale);
}

glm::mat4 Transform::LocalToWorldMatrix() const {
  if (worldMatrixAt == 0 || ChangedSince(worldMatrixAt)) {
    worldMatrix = parent ? parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
    worldMatrixAt = clock;
  }
  return worldMatrix;
}

glm::mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
  return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
  return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}

// Uses the rotation alone: position and scale do not affect a direction, and its length is kept.
glm::vec3 Transform::TransformDirection(glm::vec3 local) const { return Rotation() * local; }

glm::vec3 Transform::InverseTransformDirection(glm::vec3 world) const {
  return glm::inverse(Rotation()) * world;
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent) t = t->parent;
  return *t;
}

void Transform::SetParent(Transform* newParent, bool keepWorldPose) {
  Hierarchy::Current().Reparent(*this, newParent, keepWorldPose);
}

Transform& Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount())
    throw IndexError("child " + std::to_string(index) + " of " + Name() + ", which has " +
                     std::to_string(ChildCount()));
  return *children[static_cast<size_t>(index)];
}

// For "A/B/C" this looks for a living child "A" and asks it for "B/C". If that fails, the next
// child named "A" is tried, so duplicate names do not hide a match.
Transform* Transform::Find(const std::string& nameOrPath) const {
  auto slash = nameOrPath.find('/');
  std::string head = nameOrPath.substr(0, slash);
  for (Transform* child : children) {
    if (child->Name() != head || !child->IsAlive()) continue;
    if (slash == std::string::npos) return child;
    if (Transform* found = child->Find(nameOrPath.substr(slash + 1))) return found;
  }
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  if (!parent) return Hierarchy::Current().RootIndex(GetGameObject());
  auto it = std::find(parent->children.begin(), parent->children.end(), this);
  return static_cast<int>(it - parent->children.begin());
}

void Transform::SetSiblingIndex(int index) { Hierarchy::Current().SetSiblingIndex(*this, index); }

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent)
    if (t == &ancestor) return true;
  return false;
}

glm::quat Euler(float x, float y, float z) {
  auto rad = [](float d) { return glm::radians(d); };
  return glm::angleAxis(rad(y), glm::vec3(0, 1, 0)) * glm::angleAxis(rad(x), glm::vec3(1, 0, 0)) *
         glm::angleAxis(rad(z), glm::vec3(0, 0, 1));
}

glm::quat Euler(glm::vec3 d) { return Euler(d.x, d.y, d.z); }

glm::vec3 EulerAngles(glm::quat q) {
  // Inverse of Euler() above (y, then x, then z applied to a column vector).
  glm::mat3 m = glm::mat3_cast(q);
  // Rounding can push the element just past 1, where asin would give NaN.
  float x = std::asin(std::clamp(-m[2][1], -1.0f, 1.0f));
  float y, z;
  if (std::abs(m[2][1]) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // With x near 90 degrees up or down, y and z turn about the same axis and only their
    // combination is known, so z is set to 0 and y takes it all.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  auto deg = [](float r) {
    float d = glm::degrees(r);
    // Negative angles move up a full turn, so -90 reads as 270.
    return d < 0 ? d + 360.0f : d;
  };
  return {deg(x), deg(y), deg(z)};
}

glm::quat LookRotation(glm::vec3 forward, glm::vec3 up) {
  // The direction must not be zero, since it has no length to divide by.
  glm::vec3 f = glm::normalize(forward);
  glm::vec3 r = glm::cross(up, f);
  // An `up` parallel to the direction gives no right axis. World z stands in for it, and if the
  // direction lies along z as well, x is taken as the right axis.
  if (glm::dot(r, r) < 1e-12f) r = glm::cross(glm::vec3(0, 0, 1), f);
  if (glm::dot(r, r) < 1e-12f) r = glm::vec3(1, 0, 0);
  r = glm::normalize(r);
  glm::vec3 u = glm::cross(f, r);
  return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

}  // namespace engine
