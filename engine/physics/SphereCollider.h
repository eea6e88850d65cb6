// A sphere collider.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// Stores one radius, 0.5 until set, which its Describe override turns into a ColliderShape.
class SphereCollider : public Collider {
 public:
  float Radius() const { return radius; }
  void SetRadius(float value);

 private:
  ColliderShape Describe() const override;
  float radius = 0.5f;
};

}  // namespace engine
