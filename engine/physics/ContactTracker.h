// Finds the collider pairs that started touching in the last step by walking Bullet's contact
// manifolds and comparing with the pairs that touched before.
#pragma once

#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace engine {

class BulletWorld;
class Collider;

struct ContactEvent {
  bool IsTrigger = false;
  Ref<Collider> A;
  Ref<Collider> B;
  glm::vec3 Point{0.0f};
  glm::vec3 NormalOnB{0.0f, 1.0f, 0.0f};  // from B towards A
  glm::vec3 VelocityA{0.0f};              // at the point
  glm::vec3 VelocityB{0.0f};
};

class ContactTracker {
 public:
  // New pairs in the order of the manifolds; the list is kept for the next step's, so it
  // holds until then.
  const std::vector<ContactEvent>& Gather(const BulletWorld& world);
  // Drops every pair of a collider that left the world.
  void Forget(const Collider* collider);

 private:
  using Pair = std::pair<const Collider*, const Collider*>;
  static Pair Key(const Collider* a, const Collider* b) { return a < b ? Pair{a, b} : Pair{b, a}; }

  // Sorted; a level has a few dozen at most. The two trade places after each step, so that
  // a steady step allocates nothing.
  std::vector<Pair> touching;
  std::vector<Pair> now;
  std::vector<ContactEvent> events;
};

}  // namespace engine
