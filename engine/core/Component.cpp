/*
 * Answers for a component through the object that owns it; while there is none, GetGameObject and
 * the accessors built on it throw.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

GameObject& Component::GetGameObject() const {
  if (!owner) throw MissingReferenceError("a component that belongs to no object is used");
  return *owner;
}

Transform& Component::GetTransform() const { return GetGameObject().GetTransform(); }
const std::string& Component::Name() const { return GetGameObject().Name(); }
const std::string& Component::Tag() const { return GetGameObject().Tag(); }
bool Component::CompareTag(const std::string& tag) const { return GetGameObject().CompareTag(tag); }

// Reads the owner directly, so describing a detached component does not throw.
std::string Component::DescribeForLog() const { return owner ? owner->Name() : "(detached)"; }

}  // namespace engine
