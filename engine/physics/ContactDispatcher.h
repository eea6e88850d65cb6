// Hands the contacts a step found to the behaviours that hear of them: collision-enter to both
// sides of a touching pair, trigger-enter to the trigger's side with the entering collider and
// to the entering side with the trigger. A side is every active, enabled behaviour of the
// collider's object and, when the collider is part of a rigid body on another object (a
// compound), of the body's object too. Internal to the physics folder.
#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/ContactTracker.h"

namespace engine {

class Behaviour;
class Collider;

class ContactDispatcher {
 public:
  // In the order of `events`; a pair one of whose colliders has gone by now is skipped.
  static void Deliver(const std::vector<ContactEvent>& events);

 private:
  static void SendCollision(Collider& receiver, Collider& other, glm::vec3 point, glm::vec3 normal,
                            glm::vec3 relativeVelocity);
  static void Send(Collider& receiver, const char* hook, const std::function<void(Behaviour&)>& call);
};

}  // namespace engine
