// A box collider; size is the full extent along each local axis.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  glm::vec3 Size() const { return size; }
  void SetSize(glm::vec3 value);

 private:
  ColliderShape Describe() const override;
  glm::vec3 size{1.0f};
};

}  // namespace engine
