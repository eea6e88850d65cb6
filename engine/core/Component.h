// A part of a scene object. Plain components hold data (Transform, meshes); behaviours add
// the hooks of the frame loop.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
 public:
  Component() = default;
  // A copy belongs to no object until it is attached to one.
  Component(const Component& other) : Object(other), cloner(other.cloner), kindMarks(other.kindMarks) {}
  ~Component() override = default;

  GameObject& GetGameObject() const;
  Transform& GetTransform() const;
  // The owner's name.
  const std::string& Name() const;
  const std::string& Tag() const;
  bool CompareTag(const std::string& tag) const;

  std::string DescribeForLog() const override;

  // Marks a layer gives its own component classes, so that a pass over many components picks
  // out its kinds without a cast; the core gives none.
  uint32_t KindMarks() const { return kindMarks; }

 protected:
  void AddKindMarks(uint32_t marks) { kindMarks |= marks; }

 private:
  friend class GameObject;
  friend class Hierarchy;
  GameObject* owner = nullptr;  // set when attached; the owner outlives its components
  // Makes a copy of the concrete component; set by AddComponent, nullptr when not copyable.
  std::unique_ptr<Component> (*cloner)(const Component&) = nullptr;
  uint32_t kindMarks = 0;
};

}  // namespace engine
