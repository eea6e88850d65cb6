// Hands the contacts a step found to the behaviours that hear of them: collision-enter to both
// sides of a touching pair, trigger-enter to the trigger's side with the entering collider and
// to the entering side with the trigger. A side is every active, enabled behaviour of the
// collider's object and, when the collider is part of a rigid body on another object (a
// compound), of the body's object too. Internal to the physics folder.
#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/ListPool.h"
#include "engine/core/Ref.h"
#include "engine/physics/ContactTracker.h"

namespace engine {

class Behaviour;
class Collider;

class ContactDispatcher {
 public:
  // In the order of `events`; a pair one of whose colliders has gone by now is skipped.
  void Deliver(const std::vector<ContactEvent>& events);

 private:
  void SendCollision(Collider& receiver, Collider& other, glm::vec3 point, glm::vec3 normal,
                     glm::vec3 relativeVelocity);
  void Send(Collider& receiver, const char* hook, const std::function<void(Behaviour&)>& call);

  // The behaviours one notification goes to, a list kept between notifications so that a
  // new contact takes nothing from the heap.
  ListPool<Ref<Behaviour>> receivers;
};

}  // namespace engine
