// A capsule collider: a cylinder with hemispherical ends along one local axis.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  float Radius() const { return radius; }
  void SetRadius(float value);
  // End to end, including both caps; never less than twice the radius.
  float Height() const { return height; }
  void SetHeight(float value);
  // 0 = x, 1 = y, 2 = z.
  int Direction() const { return direction; }
  void SetDirection(int axis);

 private:
  ColliderShape Describe() const override;
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;
};

}  // namespace engine
